// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt application object for the targets whose readers use Qt Core (command-line
// parsers), made once before the first input as the programs make it before they parse.
#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}
