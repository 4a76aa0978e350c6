// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/builders/test_images.h"

#include <QImage>

#include <fstream>
#include <vector>

namespace {

// LSB-first bit packing as GIF's LZW data wants it.
class BitWriter {
 public:
  void Put(int code, int bits) {
    for (int i = 0; i < bits; ++i) {
      if (used_ == 0) bytes.push_back(0);
      if (code & (1 << i)) bytes.back() = static_cast<char>(bytes.back() | (1 << used_));
      used_ = (used_ + 1) % 8;
    }
  }
  std::string bytes;

 private:
  int used_ = 0;
};

void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

bool WriteGif(const std::string& path, int width, int height) {
  std::string out = "GIF89a";
  Put16(out, width);
  Put16(out, height);
  out += static_cast<char>(0x81);  // global colour table of 4 entries
  out += std::string("\0\0", 2);
  out += std::string("\x20\x80\xC0\xFF\xFF\xFF\0\0\0\0\0\0", 12);
  out += ',';
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, width);
  Put16(out, height);
  out += '\0';
  out += '\x02';  // minimum code size 2: clear is 4, end is 5, codes of 3 bits
  // A clear code before every two pixels keeps the table from growing past 3-bit codes.
  BitWriter bits;
  long pixels = static_cast<long>(width) * height;
  for (long i = 0; i < pixels; ++i) {
    if (i % 2 == 0) bits.Put(4, 3);
    bits.Put(0, 3);
  }
  bits.Put(5, 3);
  for (size_t at = 0; at < bits.bytes.size(); at += 255) {
    std::string block = bits.bytes.substr(at, 255);
    out += static_cast<char>(block.size());
    out += block;
  }
  out += '\0';
  out += ';';
  std::ofstream file(path, std::ios::binary);
  file << out;
  return static_cast<bool>(file);
}

bool WriteImage(const std::string& path, int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 40));
  return image.save(QString::fromStdString(path), format);
}
