// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_results.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Builds the tree of search results, with a row for each page and its hits below, and words the
// summaries. HitItem stores a hit's place and its marked range under these roles; the delegate
// reads the range back to paint it, and PlaceOf reads the place back when a row is to be opened.
// After a replace, ShowReplaced or ShowLeftOut changes the page's row in place.
enum Role {
  kPath = Qt::UserRole,
  kLine,
  kColumn,
  kLength,
  kShownAt,      // the hit within the row's text, in characters of the text as shown
  kShownLength,
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Draws a hit row's text with the hit in bold, on a marker colour unless the row is selected.
class HitDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The style first draws the row without its text, then the text is painted over it in three
  // pieces: before the hit, the hit, and after it.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QVariant at = index.data(kShownAt);
    // Page rows carry no kShownAt and are drawn the usual way.
    if (!at.isValid()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    // The text is copied before this, and cleared so that the style draws background and selection
    // but no second copy of the words.
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(3, 0, -3, 0);
    const int from = at.toInt(), length = index.data(kShownLength).toInt();
    const QString pieces[3] = {text.left(from), text.mid(from, length), text.mid(from + length)};
    const bool selected = item.state & QStyle::State_Selected;
    // The painter is shared with the other rows, so clip, pen and font must be put back by the
    // restore below.
    painter->save();
    painter->setClipRect(room);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    int x = room.left();
    for (int i = 0; i < 3 && x < room.right(); ++i) {
      QFont font = item.font;
      font.setBold(i == 1);
      // Measured per piece because bold is wider; with one set of metrics for all, the last piece
      // would start in the wrong place.
      QFontMetrics metrics(font);
      int width = metrics.horizontalAdvance(pieces[i]);
      QRect box(x, room.top(), width, room.height());
      if (i == 1 && !selected) painter->fillRect(box.adjusted(-1, 1, 1, -1), QColor(255, 226, 110));
      painter->setFont(font);
      painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, pieces[i]);
      x += width;
    }
    painter->restore();
  }
};

// The item has no parent yet; the caller must add it to the tree, which then owns it.
QTreeWidgetItem* HitItem(const std::string& path, const SiteHit& hit) {
  auto* item = new QTreeWidgetItem;
  // One column: a row spanning two columns would make the list lay out all its rows anew
  // for each page added.
  QString line = QString::number(hit.line) + ": ";
  QString before = QString::fromUtf8(hit.excerpt.data(), static_cast<qsizetype>(hit.excerptAt));
  QString marked = QString::fromUtf8(hit.excerpt.data() + hit.excerptAt, static_cast<qsizetype>(hit.excerptLength));
  item->setText(0, line + Q(hit.excerpt));
  item->setData(0, kPath, Q(path));
  item->setData(0, kLine, QVariant::fromValue<qlonglong>(hit.line));
  item->setData(0, kColumn, QVariant::fromValue<qulonglong>(hit.column));
  item->setData(0, kLength, QVariant::fromValue<qulonglong>(hit.length));
  item->setData(0, kShownAt, static_cast<int>(line.size() + before.size()));
  item->setData(0, kShownLength, static_cast<int>(marked.size()));
  return item;
}

void SetPageText(QTreeWidgetItem* item, const std::string& text) { item->setText(0, Q(text)); }

}  // namespace

QTreeWidget* MakeResultsList(QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName("siteResults");
  list->setColumnCount(1);
  list->setHeaderHidden(true);
  // Lets the view take one row's height for all instead of measuring each, which matters with many
  // hits.
  list->setUniformRowHeights(true);
  list->setRootIsDecorated(true);
  // The view does not take ownership of a delegate; giving it the list as parent is what frees it.
  list->setItemDelegate(new HitDelegate(list));
  return list;
}

// `listedHits` runs on across calls, so the limit holds for the whole list. Once it is reached,
// further pages still get a row with their full hitCount, but no hit rows.
QTreeWidgetItem* AddPageItem(QTreeWidget* list, const SitePageHits& page, const std::string& shown,
                             size_t& listedHits) {
  auto* item = new QTreeWidgetItem(list);
  SetPageText(item, shown + "  (" + CountOf(page.hitCount, "hit") + ")");
  item->setData(0, kPath, Q(page.path));
  QFont bold = item->font(0);
  bold.setBold(true);
  item->setFont(0, bold);
  QList<QTreeWidgetItem*> hits;
  for (const SiteHit& hit : page.hits) {
    if (listedHits >= kListedHitRows) break;
    hits.append(HitItem(page.path, hit));
    ++listedHits;
  }
  // Added in one call, and before expanding.
  item->addChildren(hits);
  item->setExpanded(true);
  return item;
}

void ShowReplaced(QTreeWidgetItem* pageItem, const PageReplaced& page, const std::string& shown) {
  // takeChildren only detaches the rows, so they must be deleted here. They go even when the page
  // failed, and PlaceOf then gives the page's path without a line.
  qDeleteAll(pageItem->takeChildren());
  if (!page.error.empty()) SetPageText(pageItem, shown + ": " + page.error);
  else SetPageText(pageItem, shown + "  (" + CountOf(page.count, "hit") + " replaced)");
}

void ShowLeftOut(QTreeWidgetItem* pageItem, const std::string& shown) {
  // A null row is allowed and does nothing; the hit rows stay.
  if (pageItem) SetPageText(pageItem, shown + ": left out, it has unsaved changes in the editor");
}

// A hit row gives its exact place, a page row with hits gives its first hit, and a page row
// without any gives just the path. Null gives an empty place.
ResultPlace PlaceOf(const QTreeWidgetItem* item) {
  ResultPlace place;
  if (!item) return place;
  if (item->data(0, kLine).isValid() || item->childCount() == 0) {
    place.path = item->data(0, kPath).toString().toStdString();
    if (item->data(0, kLine).isValid()) {
      place.line = item->data(0, kLine).toLongLong();
      place.column = item->data(0, kColumn).toULongLong();
      place.length = item->data(0, kLength).toULongLong();
    }
    return place;
  }
  // Goes one level down at most, since a hit row has kLine set.
  return PlaceOf(item->child(0));
}

// Adds a plain "s" for every count but 1, 0 included, so `word` must form its plural that way.
std::string CountOf(size_t count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// With 3 hits in 2 pages, 10 searched and 1 not text, this gives "3 hits in 2 pages (10 pages
// searched); 1 page skipped as binary or unreadable."
std::string SearchSummary(const SearchTotals& t) {
  std::string out;
  if (t.cancelled) out = "Stopped. ";
  // Assigns rather than appends, so this reason takes the place of "Stopped." when both are set.
  if (t.tooComplex) out = "The regular expression needed too many steps; the search stopped. ";
  out += t.hits == 0 ? std::string("Nothing found")
                     : CountOf(t.hits, "hit") + " in " + CountOf(t.pages, "page");
  out += " (" + CountOf(t.searched, "page") + " searched)";
  std::vector<std::string> notes;
  if (t.notText) notes.push_back(CountOf(t.notText, "page") + " skipped as binary or unreadable");
  if (t.tooLarge) notes.push_back(CountOf(t.tooLarge, "page") + " over 64 MB skipped");
  if (t.unreadableFolders) notes.push_back(CountOf(t.unreadableFolders, "folder") + " could not be read");
  if (t.listCut) notes.push_back("the list shows the first " + std::to_string(kListedHitRows) + " hits");
  for (size_t i = 0; i < notes.size(); ++i) out += (i == 0 ? "; " : ", ") + notes[i];
  return out + ".";
}

// `failed` pages are counted apart from `pages`: 5 hits, 2 pages and 1 failure give "Replaced 5
// hits in 2 pages; 1 page could not be changed (see the list)." `skipped` names what was left out,
// and empty means nothing was.
std::string ReplaceSummary(bool cancelled, size_t replaced, size_t pages, size_t failed, const std::string& skipped) {
  std::string out = cancelled ? "Stopped. " : "";
  out += replaced == 0 ? std::string("Nothing was replaced")
                       : "Replaced " + CountOf(replaced, "hit") + " in " + CountOf(pages, "page");
  if (failed) out += "; " + CountOf(failed, "page") + " could not be changed (see the list)";
  out += ".";
  if (!skipped.empty()) out += " " + skipped + " was left out: it has unsaved changes in the editor.";
  return out;
}
