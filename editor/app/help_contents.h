#pragma once
#include <functional>
#include <string>

class Prompter;
class QWidget;

// The manual's first page, installed beside the default data files (share/tamberly/help,
// also in the build); empty when it is not there.
std::string ManualIndexPath();

// Shows `page` in a web browser: the desktop's browser for web addresses, else its program
// for HTML files unless that is this editor, which would take the manual for a document.
bool OpenInWebBrowser(QWidget* owner, const std::string& page);

// Help > Contents: the manual (`index`, empty when missing) in the browser `open` shows it in.
void ShowHelpContents(Prompter& prompter, const std::string& index,
                      const std::function<bool(const std::string&)>& open);
