// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string_view>

class RichEdit;
class TextStore;
struct TextEdit;

// What a screen reader knows of the editor control: an editable text (role EditableText,
// named "Page") whose characters, caret, selection, words and lines it reads and whose
// changes it hears of, over the document's own store. Offsets are those of assistive
// technology: UTF-16 units of the text with one "\n" per line end.
//
// Nothing is built while no assistive technology listens: the events below return at once
// unless QAccessible::isActive(), and an event carries the changed bytes only, never the
// whole text.

// Makes every RichEdit answer with that interface; called by each control, works once.
void InstallRichEditAccessibility();

// The control's text changed (after the document's change, which `edit` describes).
void AccessibleTextEdited(RichEdit* edit, const TextEdit& change);
// The caret or the selection of the control moved.
void AccessibleSelectionMoved(RichEdit* edit);

// Offsets of the store in the units of assistive technology and back (counting [0, store),
// so a cost that grows with the text: paid only while such a program reads).
int AccessibleOffsetOf(const TextStore& store, size_t offset);
size_t StoreOffsetOf(const TextStore& store, int accessibleOffset);
// The units `bytes` of UTF-8 take.
int AccessibleLength(std::string_view bytes);
