// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

class Prompter;
class QObject;

// The manual's first page, installed beside the default data files (share/tamberly/help,
// also in the build); empty when it is not there.
std::string ManualIndexPath();

// Shows `page` in a web browser: the desktop's browser for web addresses, else its program
// for HTML files unless that is this editor, which would take the manual for a document.
// `failed` is called when no browser takes it: at once, or when the opener reports failure
// (while `context` exists).
void OpenInWebBrowser(QObject* context, const std::string& page, std::function<void()> failed);

// How Help > Contents shows a page: `failed` is called when no browser took it.
using PageOpener = std::function<void(const std::string& page, std::function<void()> failed)>;

// Help > Contents: the manual (`index`, empty when missing) in the browser `open` shows it in.
void ShowHelpContents(Prompter& prompter, const std::string& index, const PageOpener& open);
