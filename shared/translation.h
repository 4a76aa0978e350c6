// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Every text people read is written in English where the code makes it, and that English
// is the source text of its translations (translations/*.ts, kept by lupdate, which reads
// Tr as Qt's translate() and TR_MARK as QT_TRANSLATE_NOOP):
//
//   Tr("UploadRun", "Upload complete..")                       the text in the user's language
//   Fill(Tr("UploadRun", "Sending file %1 of %2.."), {i, n})   values put in for %1 ... %9
//   TR_MARK("Menus", "&Save")   marks a text kept in a table or a constant; the code that
//                               shows it calls Tr("Menus", row.text) with the same context
//
// Values go in as %1 ... %9, never by concatenation, so that a translation may put them
// where its language wants them; the English result is byte for byte the text the code
// builds without translations. The context names the file's class or job ("PublishWindow",
// "UploadRun"); lupdate needs both arguments of Tr and TR_MARK as string literals.
//
// Until a program installs its translations (platform/translations.h), and in every test
// that does not, Tr gives the English text.

std::string Tr(const char* context, const char* source);
#define TR_MARK(context, source) source

// A count in words: `one` for 1, else `many` with the number put in for %1, both marked
// with TR_MARK in `context`:
//   Counted("SyncPublish", n, TR_MARK("SyncPublish", "1 file"), TR_MARK("SyncPublish", "%1 files"))
// The choice is English's (and German's): one form for 1, the other for every other number.
std::string Counted(const char* context, long long n, const char* one, const char* many);

// `pattern` with %1 ... %9 replaced by values[0] ... values[8] in one pass (a value that
// holds "%2" stays as it is); a placeholder without a value, and every other "%", is kept.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// Whether `text` is `pattern` filled with some values: its literal parts, in their order,
// begin and end it. For telling one question from another in any language.
bool IsFilledFrom(std::string_view text, std::string_view pattern);

// The translation a program installs (nullptr: none): the text of `source` in `context`
// in the user's language, the source itself when it has none.
using TranslateFunction = std::string (*)(const char* context, const char* source);
void SetTranslateFunction(TranslateFunction translate);

// While one lives, Tr on this thread gives the English texts: for the lines that scripts
// read (a dry run's "send NAME", "skip NAME: reason") and the captions a peer looks for.
class EnglishTexts {
 public:
  EnglishTexts();
  ~EnglishTexts();
  EnglishTexts(const EnglishTexts&) = delete;
  EnglishTexts& operator=(const EnglishTexts&) = delete;
};
