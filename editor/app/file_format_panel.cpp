// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/file_format_panel.h"

#include "shared/translation.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Builds two sunken labels side by side and fills them from a document when Show is called.
// Nothing here follows the document by itself, so both texts keep their last values until the next
// call, and the text getters read them straight back from the labels.
QLabel* MakePanel(QWidget* parent, const char* name, const char* tip, const char* widest) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setToolTip(QString::fromStdString(Tr("StatusBar", tip)));
  label->setAccessibleName(label->toolTip());
  label->setFrameShape(QFrame::StyledPanel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  // The sample text sets a floor for the width, so switching between shorter names doesn't resize
  // the panel; a longer one may still widen it.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest));
  return label;
}

}  // namespace

FileFormatPanel::FileFormatPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("fileFormat");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  encoding_ = MakePanel(this, "encodingPanel", TR_MARK("StatusBar", "Encoding"), " Windows-1252 ");
  lineEnds_ = MakePanel(this, "lineEndsPanel", TR_MARK("StatusBar", "Line Ends"), " CRLF ");
  layout->addWidget(encoding_);
  layout->addWidget(lineEnds_);
}

void FileFormatPanel::Show(const Document& document, LineEnds forNew) {
  encoding_->setText(EncodingName(document.Encoding()));
  lineEnds_->setText(LineEndsName(document.SaveLineEnds(forNew)));
}

QString FileFormatPanel::EncodingText() const { return encoding_->text(); }

QString FileFormatPanel::LineEndsText() const { return lineEnds_->text(); }
