#include "platform/desktop.h"
#include "platform/qt_prompter.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/text_file.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallDesktopServices();
  QMainWindow window;
  auto* rich = new QPlainTextEdit(&window);
  rich->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  window.setCentralWidget(rich);
  window.setWindowTitle("Tamberly - New File");
  window.resize(900, 650);
  QtPrompter prompter(&window);
  if (argc > 1) {
    std::string path = argv[1];
    std::string text = ReadTextFile(path);
    if (text == kReadError) {
      ShowError(prompter, "Could not open " + path + ".");
    } else {
      rich->setPlainText(QString::fromStdString(text));
      window.setWindowTitle(QString::fromStdString("Tamberly - " + FileNameOfPath(path)));
    }
  }
  window.show();
  return app.exec();
}
