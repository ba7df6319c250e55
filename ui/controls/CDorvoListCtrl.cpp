/*
 * Shows rows of cell records, held in m_rows, through a CDorvoListModel, while the header holds
 * one descriptor per column. Rows and columns change between a Begin and an End call of the model,
 * except for rows appended by a running read, which AnnounceRows passes on together. Searches,
 * selecting all and printing first read a running read to its end, and a sort either does the same
 * or waits for it. Clicks, checks and filter texts go to the owner that GetOwner finds. Column
 * layout and sort mark are saved under the list's registry key.
 */
#include "controls/CDorvoListCtrl.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListItemDelegate.h"
#include "controls/CDorvoListModel.h"
#include "controls/CDorvoListOwner.h"
#include "controls/CListCtrlPrintJob.h"
#include "controls/ColorFunctions.h"
#include "controls/ImageStrip.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"
#include "platform/CRegistry.h"
#include "platform/LocaleService.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <numeric>

IMPLEMENT_DYNAMIC(CDorvoListCtrl, CObject)

const QString CDorvoListCtrl::s_dateFormat = QStringLiteral("%d/%m/%Y");
const QString CDorvoListCtrl::s_timeFormat = QStringLiteral("%H:%M:%S");
const QString CDorvoListCtrl::s_dateTimeFormat = QStringLiteral("%d/%m/%Y %H:%M:%S");

namespace {

// The text of a cell that exists but was never given one.
const QString& emptyText() {
    static const QString empty = QStringLiteral("");
    return empty;
}

// Override cursors form a stack, so a nested WaitCursor, as when OnColumnClick calls SortColumn,
// takes back only its own. Copying is off because a copy would restore once too often.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// --- Parsing of cell texts for sorting ------------------------------------------------------

// The leading integer of a text as the C library reads it (blanks, a sign, digits), kept
// within the range of a 64-bit integer. False when no digit follows.
bool parseLeadingInteger(const QString& text, qint64* value) {
    const int n = static_cast<int>(text.size());
    int i = 0;
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    const int digitsStart = i;
    quint64 magnitude = 0;
    // A negative number may be one larger in magnitude, as the 64-bit range reaches one further
    // below zero. That extreme cannot be negated after a conversion to qint64, so the result below
    // takes the minimum directly.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
        const quint64 digit = text.at(i).unicode() - u'0';
        // The test comes before the multiplication, so the magnitude cannot wrap. With
        // 922337203685477580 read and an 8 to come, (limit - 8) / 10 is 922337203685477579, which
        // is smaller, and the value settles at the limit. Further digits leave it there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
        ++i;
    }
    // A sign without digits fails and leaves *value untouched; text after the digits is ignored,
    // so "12abc" gives 12.
    if (i == digitsStart)
        return false;
    *value = negative ? (magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude))
                      : qint64(magnitude);
    return true;
}

// The C library's conversion of a text's leading number, "." as decimal point whatever
// the process locale is. False when nothing converts or the result is not a number.
bool parseLeadingDouble(const QString& text, double* value) {
    // Made once and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    char buffer[128];
    int n = 0;
    for (const QChar c : text) {
        // The copy stops at the first character outside ASCII or after 127 characters, which
        // leaves room for the closing zero. Neither loses anything of an ordinary number, whose
        // characters are all ASCII.
        if (c.unicode() > 127 || n == static_cast<int>(sizeof(buffer)) - 1)
            break;
        buffer[n++] = static_cast<char>(c.unicode());
    }
    buffer[n] = '\0';
    char* end = buffer;
    const double v = strtod_l(buffer, &end, cLocale);
    // The text "nan" does convert, but a NaN is neither smaller nor larger than any number and
    // would break the order that the sort relies on.
    if (end == buffer || std::isnan(v))
        return false;
    *value = v;
    return true;
}

// "d/m/yyyy" read straight; other forms through the date parser, with the same result.
bool parseDateKey(const QString& text, qint64* key) {
    // Accepts digits only, without sign or blanks. It does not check the text's length: the
    // callers below make sure of the positions before they use it.
    auto digitsAt = [&](int from, int count, int* out) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const QChar c = text.at(i);
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c.unicode() - u'0');
        }
        *out = v;
        return true;
    };
    const int n = static_cast<int>(text.size());
    // The day has one or two digits, so the first slash stands at index 1 ("1/12/2024") or 2
    // ("01/12/2024").
    const int slash1 = n >= 3 && text.at(1) == u'/' ? 1 : n >= 3 && text.at(2) == u'/' ? 2 : -1;
    if (slash1 > 0) {
        const int slash2 = text.indexOf(u'/', slash1 + 1);
        int d = 0, m = 0, y = 0;
        // The month too has one or two digits, and the year exactly four up to the end of the
        // text. "1/12/2024" has its slashes at 1 and 4 and length 9 = 4 + 5. The positions are
        // tested first, so digitsAt reads inside the text.
        if ((slash2 == slash1 + 2 || slash2 == slash1 + 3) && n == slash2 + 5 && digitsAt(0, slash1, &d) &&
            digitsAt(slash1 + 1, slash2 - slash1 - 1, &m) && digitsAt(slash2 + 1, 4, &y)) {
            // A text of this form with an impossible date fails here without a try by the parser.
            // A valid one becomes a number that grows with the date: 1/12/2024 gives 20241201.
            if (y < 100 || !QDate::isValid(y, m, d))
                return false;
            *key = qint64(y) * 10000 + m * 100 + d;
            return true;
        }
    }
    COleDateTime value;
    if (!value.ParseDateTime(text, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT))
        return false;
    *key = qint64(value.GetYear()) * 10000 + value.GetMonth() * 100 + value.GetDay();
    return true;
}

bool parseDateTimeKey(const QString& text, qint64* key) {
    COleDateTime value;
    if (!value.ParseDateTime(text, 0, LOCALE_USER_DEFAULT))
        return false;
    // The seconds of a day stay below 86400, so five decimal places hold them without touching the
    // date. 1/12/2024 10:30:00 gives 20241201 * 100000 + 37800 = 2024120137800.
    const qint64 date = qint64(value.GetYear()) * 10000 + value.GetMonth() * 100 + value.GetDay();
    *key = date * 100000 + value.GetHour() * 3600 + value.GetMinute() * 60 + value.GetSecond();
    return true;
}

bool parseTimeKey(const QString& text, qint64* key) {
    // The key is the number of seconds since midnight: 10:30:00 gives 37800.
    COleDateTime value;
    if (!value.ParseDateTime(text, VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT))
        return false;
    *key = value.GetHour() * 3600 + value.GetMinute() * 60 + value.GetSecond();
    return true;
}

// TextCase serves CompareText alone; familyOf never returns it, so columns sort text without
// regard to case.
enum class SortFamily { None, Text, TextCase, Integer, Float, Date, DateTime, Time };

SortFamily familyOf(int type) {
    switch (type) {
    case CDorvoListColumnInfo::eText:
    case CDorvoListColumnInfo::eTextAlt:
        return SortFamily::Text;
    case CDorvoListColumnInfo::eInteger:
    case CDorvoListColumnInfo::eLire:
    // The check box texts "0" and "1" sort as integers, unticked before ticked in ascending order.
    case CDorvoListColumnInfo::eCheckBox:
        return SortFamily::Integer;
    case CDorvoListColumnInfo::eDecimal:
    case CDorvoListColumnInfo::eEuro:
    case CDorvoListColumnInfo::ePercent:
    case CDorvoListColumnInfo::eCurrency:
        return SortFamily::Float;
    case CDorvoListColumnInfo::eDate:
        return SortFamily::Date;
    case CDorvoListColumnInfo::eDateTime:
        return SortFamily::DateTime;
    case CDorvoListColumnInfo::eTime:
        return SortFamily::Time;
    // Columns of the remaining types have no order: all their filled cells compare equal.
    default:
        return SortFamily::None;
    }
}

// What a cell sorts by. An empty text, and a number, date or time that does not parse,
// is "empty": before every value in ascending order, equal to the other empty ones.
struct SortKey {
    bool empty = true;
    qint64 i = 0;
    double d = 0.0;
    // Borrowed, not copied: the text given to makeKey must live as long as the key.
    const QString* text = nullptr;
};

QString withSlashes(const QString& text) {
    QString s = text;
    s.replace(u'-', u'/');
    return s;
}

SortKey makeKey(const QString& text, SortFamily family) {
    SortKey k;
    k.text = &text;
    if (text.isEmpty())
        return k;
    switch (family) {
    case SortFamily::Integer:
        k.empty = !parseLeadingInteger(text, &k.i);
        break;
    case SortFamily::Float:
        k.empty = !parseLeadingDouble(text, &k.d);
        break;
    case SortFamily::Date:
        // Dates written with dashes are turned into the slash form, so "1-12-2024" takes the fast
        // way through parseDateKey. The copy is made only when there is a dash.
        k.empty = !parseDateKey(text.contains(u'-') ? withSlashes(text) : text, &k.i);
        break;
    case SortFamily::DateTime:
        k.empty = !parseDateTimeKey(text.contains(u'-') ? withSlashes(text) : text, &k.i);
        break;
    case SortFamily::Time:
        k.empty = !parseTimeKey(text, &k.i);
        break;
    default:
        // Text keys need no parsing; compareKeys reads them through the pointer.
        k.empty = false;
        break;
    }
    return k;
}

template <typename T> int threeWay(T a, T b) {
    // Gives 1, 0 or -1. A subtraction of the values could overflow for large integers.
    return (a > b) - (a < b);
}

// A strict weak order: empty keys first, then the values.
int compareKeys(const SortKey& a, const SortKey& b, SortFamily family) {
    // Empty keys are settled before the values are looked at, since the number fields of an empty
    // key mean nothing.
    if (a.empty != b.empty)
        return a.empty ? -1 : 1;
    if (a.empty)
        return 0;
    switch (family) {
    case SortFamily::Text:
        return threeWay(QString::compare(*a.text, *b.text, Qt::CaseInsensitive), 0);
    case SortFamily::TextCase:
        return threeWay(QString::compare(*a.text, *b.text, Qt::CaseSensitive), 0);
    case SortFamily::Integer:
    case SortFamily::Date:
    case SortFamily::DateTime:
    case SortFamily::Time:
        return threeWay(a.i, b.i);
    case SortFamily::Float:
        return threeWay(a.d, b.d);
    case SortFamily::None:
        break;
    }
    return 0;
}

int compareTexts(const QString& a, const QString& b, SortFamily family, int direction) {
    const int result = compareKeys(makeKey(a, family), makeKey(b, family), family);
    // Direction 1 is ascending; any other value reverses the result, which also moves the empty
    // cells to the end.
    return direction == 1 ? result : -result;
}

QByteArray packInts(const std::vector<int>& values) {
    // Four bytes for each value, lowest byte first whatever the machine: {1, 2} becomes 01 00 00
    // 00 02 00 00 00.
    QByteArray bytes(static_cast<qsizetype>(values.size() * 4), '\0');
    for (size_t i = 0; i < values.size(); ++i)
        qToLittleEndian<qint32>(values[i], bytes.data() + i * 4);
    return bytes;
}

std::vector<int> unpackInts(const QByteArray& bytes) {
    // Bytes beyond the last whole group of four are dropped; RestoreState compares the length
    // beforehand.
    std::vector<int> values(bytes.size() / 4);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = qFromLittleEndian<qint32>(bytes.constData() + i * 4);
    return values;
}

} // namespace

// --- Row records ----------------------------------------------------------------------------

CDorvoListCtrl::CItemInfo::CItemInfo(int cellCount)
    : m_cells(cellCount > 0 ? new CCellInfo[cellCount] : nullptr), m_cellCount(std::max(0, cellCount)) {}

CDorvoListCtrl::CItemInfo::~CItemInfo() = default;

void CDorvoListCtrl::CItemInfo::InsertCell(int column) {
    // A column equal to the cell count is allowed and appends a cell.
    if (column < 0 || column > m_cellCount)
        return;
    std::unique_ptr<CCellInfo[]> cells(new CCellInfo[m_cellCount + 1]);
    // The old cells are moved over in sequence while the slot at column is skipped and keeps its
    // default cell: {A, B} with column 1 becomes {A, empty, B}.
    for (int i = 0, j = 0; i < m_cellCount + 1; ++i)
        if (i != column)
            cells[i] = std::move(m_cells[j++]);
    m_cells = std::move(cells);
    ++m_cellCount;
}

void CDorvoListCtrl::CItemInfo::RemoveCell(int column) {
    if (column < 0 || column >= m_cellCount)
        return;
    // The later cells move one place down and the array keeps its size. The slot left over at the
    // end is reset so that it holds no text any more, and only the count shrinks.
    for (int i = column; i < m_cellCount - 1; ++i)
        m_cells[i] = std::move(m_cells[i + 1]);
    m_cells[m_cellCount - 1] = CCellInfo();
    --m_cellCount;
}

// --- Construction ---------------------------------------------------------------------------

CDorvoHeaderCtrl* CDorvoListCtrl::NewPlainHeader(QWidget* list) {
    return new CDorvoHeaderCtrl(list);
}

CDorvoListCtrl::CDorvoListCtrl(QWidget* parent) : CDorvoListCtrl(parent, &NewPlainHeader, true) {}

CDorvoListCtrl::CDorvoListCtrl(QWidget* parent, HeaderMaker makeHeader, bool itemDelegate) : QTableView(parent) {
    // The separators and the currency symbol are read once for each list, and FormatText uses
    // these copies for every cell.
    m_decimalSeparator = CLocaleService::DecimalSeparator(LOCALE_SYSTEM_DEFAULT);
    m_thousandsSeparator = CLocaleService::GroupSeparator(LOCALE_SYSTEM_DEFAULT);
    const QString currency = CLocaleService::CurrencySymbol(LOCALE_SYSTEM_DEFAULT);
    m_currencySymbol = currency.isEmpty() ? QChar(u' ') : currency.at(0);

    // The view's own header goes before the model comes, unmeasured.
    if (makeHeader) {
        // The header is installed in the view but not yet attached: m_header stays null until
        // AttachHeaderCtrl, and the methods that test it behave as if there were no header.
        m_preparedHeader = makeHeader(this);
        setHorizontalHeader(m_preparedHeader);
    }
    m_model = new CDorvoListModel(this);
    setModel(m_model);
    // Every change of the rows or columns but an append out of sight lays the rows out again.
    const auto changed = [this] { m_layoutChanged = true; };
    // The signals for inserted rows are left out on purpose here: insertRowRecord decides whether
    // an insertion needs a full layout.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, changed);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, changed);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changed);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, changed);
    connect(m_model, &QAbstractItemModel::columnsAboutToBeInserted, this, changed);
    connect(m_model, &QAbstractItemModel::columnsAboutToBeRemoved, this, changed);
    if (itemDelegate)
        setItemDelegate(new CDorvoListItemDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(false);
    verticalHeader()->hide();
    // The low minimum lets the height from GetRowHeight hold even where the style would ask for
    // more. All rows have this one fixed height, and insertRowRecord counts on it.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    updateRowHeight();

    // Scrolling by the bars takes the focus first (an open in-place editor closes).
    auto takeFocus = [this] {
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
    };
    // actionTriggered comes from the user's handling of the bar, not from setValue, so scrolling
    // done by code leaves the focus where it is.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, takeFocus);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, takeFocus);
}

CDorvoListCtrl::~CDorvoListCtrl() {
    // The read's statement ends before the rows go.
    delete m_reader;
    m_reader = nullptr;
    for (CItemInfo* row : m_rows)
        delete row;
    m_rows.clear();
    freeDiscarded();
    // The model and the header are child objects and are destroyed only after this body, when the
    // rows and members they ask for are gone. Both are told so now.
    m_model->Detach();
    if (m_header)
        m_header->SetListCtrl(nullptr);
}

void CDorvoListCtrl::ensureInitialized() {
    if (m_initialized)
        return;
    // Set before the call, so that a method used by Initialize which itself calls
    // ensureInitialized does not start over.
    m_initialized = true;
    Initialize();
}

void CDorvoListCtrl::Initialize() {
    // Grid lines are added to whatever styles were set before the first use.
    SetExtendedStyle(m_extendedStyle | LVS_EX_GRIDLINES);
    InitializeImageList();
    InitializeHeaderCtrl();
}

void CDorvoListCtrl::InitializeHeaderCtrl() {
    if (m_header)
        return;
    // The header made at construction is taken if it is of exactly this class; otherwise a new one
    // is made.
    CDorvoHeaderCtrl* header = PreparedHeaderCtrl(CDorvoHeaderCtrl::staticMetaObject);
    AttachHeaderCtrl(header ? header : NewPlainHeader(this));
}

CDorvoHeaderCtrl* CDorvoListCtrl::PreparedHeaderCtrl(const QMetaObject& kind) const {
    // The class is compared exactly, so a derived header does not pass for its base. A header that
    // the view has since replaced is not offered either.
    if (m_header || !m_preparedHeader || m_preparedHeader->metaObject() != &kind ||
        horizontalHeader() != m_preparedHeader)
        return nullptr;
    return m_preparedHeader;
}

void CDorvoListCtrl::AttachHeaderCtrl(CDorvoHeaderCtrl* header) {
    // The header learns its list and its filter row before the view takes it over.
    header->SetListCtrl(this);
    header->SetFilterRow(m_filterRow);
    // A header other than the one made at construction replaces it (the view deletes it).
    if (horizontalHeader() != header)
        setHorizontalHeader(header);
    // Cleared in both cases: the prepared header has either just become m_header or been deleted
    // by the view.
    m_preparedHeader = nullptr;
    m_header = header;
    connect(header, &QHeaderView::sectionClicked, this,
            CExceptionReport::Guarded(this, [this](int column) { OnColumnClick(column); }));
}

// This version initializes the list on demand; the const one below only reports, and gives null
// before the initialization.
CDorvoHeaderCtrl* CDorvoListCtrl::GetHeaderCtrl() {
    ensureInitialized();
    return m_header;
}

CDorvoHeaderCtrl* CDorvoListCtrl::GetHeaderCtrl() const {
    return m_header;
}

void CDorvoListCtrl::InitializeImageList() {
    if (!m_imageBitmap.isNull())
        m_rowImages = SplitImageStrip(m_imageBitmap, m_imageSize, m_imageSize);
    if (!m_stateImageBitmap.isNull())
        m_stateImages = SplitImageStrip(m_stateImageBitmap, m_stateImageSize, m_stateImageSize);
    // Row height depends on the image sizes, so it is worked out again after each change of them.
    updateRowHeight();
}

void CDorvoListCtrl::SetImageList(const QPixmap& bitmap, int size, const QPixmap& stateBitmap,
                                  int stateSize) {
    // The bitmaps are kept as well as split, so the call works before the list is initialized too:
    // Initialize simply splits them again.
    m_imageBitmap = bitmap;
    m_imageSize = size;
    m_stateImageBitmap = stateBitmap;
    m_stateImageSize = stateSize;
    InitializeImageList();
    viewport()->update();
}

void CDorvoListCtrl::SetThumbImageList(int size) {
    // Without the bitmap a later InitializeImageList has no strip to split again. The size alone
    // remains and keeps the rows high enough.
    m_imageBitmap = QPixmap();
    m_rowImages.clear();
    m_imageSize = size;
    updateRowHeight();
    viewport()->update();
}

int CDorvoListCtrl::GetRowHeight() const {
    // Text height plus 4, or the image size plus 1 if that is more. With a font 15 pixels high
    // this gives 19, and with images of 32 pixels 33.
    int height = fontMetrics().height() + 4;
    if (m_imageSize > 0)
        height = std::max(height, m_imageSize + 1);
    if (m_stateImageSize > 0)
        height = std::max(height, m_stateImageSize + 1);
    return height;
}

void CDorvoListCtrl::updateRowHeight() {
    verticalHeader()->setDefaultSectionSize(GetRowHeight());
}

void CDorvoListCtrl::ShowFilterHeader(bool show) {
    // Remembered even without a header; AttachHeaderCtrl passes it on.
    m_filterRow = show;
    if (m_header)
        m_header->SetFilterRow(show);
}

void CDorvoListCtrl::SetSelectedCellRGB(COLORREF colour) {
    m_selectedCellColour = colour;
    viewport()->update();
}

void CDorvoListCtrl::EnableSelectedCellRGB(int enable) {
    m_selectedCellHighlight = enable;
    viewport()->update();
}

void CDorvoListCtrl::SetExtendedStyle(DWORD style) {
    m_extendedStyle = style;
    // Only the grid lines are handed to the view. The check box style is looked up in
    // m_extendedStyle whenever a cell is drawn, measured or clicked.
    setShowGrid((style & LVS_EX_GRIDLINES) != 0);
    viewport()->update();
}

CDorvoListOwner* CDorvoListCtrl::GetOwner() const {
    // An owner set explicitly wins. Otherwise the nearest parent widget that implements the
    // interface is looked up at each call, so moving the list to another parent changes the owner
    // too.
    if (m_owner)
        return m_owner;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* owner = dynamic_cast<CDorvoListOwner*>(w))
            return owner;
    return nullptr;
}

void CDorvoListCtrl::SetRedraw(bool redraw) {
    // The rows are what a batch changes: their viewport stops painting, and paints once again at
    // the end. The frame, header and scroll bars repaint only if the batch changed them (turning
    // the whole control's updates back on would repaint every one of them each time).
    viewport()->setUpdatesEnabled(redraw);
    // The calls are not counted: the first SetRedraw(true) ends a batch, even one that an outer
    // caller began.
    if (redraw)
        viewport()->update();
}

// --- Columns --------------------------------------------------------------------------------

int CDorvoListCtrl::InsertColumn(int column, const CDorvoListColumnInfo& info) {
    if (column < 0)
        return -1;
    ensureInitialized();
    if (!m_header)
        return -1;
    // A position past the end appends, and the position really used is returned.
    column = std::min(column, m_columnCount);
    auto copy = std::make_unique<CDorvoListColumnInfo>(info);
    // The column always goes in as visible, and ShowColumn hides it afterwards if asked. In this
    // way the header itself sets the width to 0 and moves the column behind the visible ones.
    copy->m_visible = 1;
    m_model->BeginInsertColumns(column, column);
    // The count and the rows' cells change between the Begin and the End call, so the model's
    // answers fit what it announces at both ends.
    ++m_columnCount;
    // Rows keep their cells under their columns: a column inserted in front of existing
    // cells gets an empty cell there; one appended gives existing rows no cell.
    for (CItemInfo* row : m_rows)
        if (column < row->m_cellCount)
            row->InsertCell(column);
    m_model->EndInsertColumns();
    // The header's item comes after EndInsertColumns, since the header must already have the
    // section it describes.
    m_header->InsertItem(column, std::move(copy));
    if (!info.m_visible)
        m_header->ShowColumn(column, FALSE);
    return column;
}

int CDorvoListCtrl::InsertColumn(int column, const LVCOLUMN* record) {
    if (!record)
        return -1;
    CDorvoListColumnInfo info(*record);
    // A plain record carries no data type; text lets the column be sorted.
    info.m_type = CDorvoListColumnInfo::eText;
    return InsertColumn(column, info);
}

BOOL CDorvoListCtrl::DeleteColumn(int column) {
    if (!CheckColumnOverflow(column) || !m_header)
        return FALSE;
    // The header lets go of its item while the column still exists. This frees the descriptor, so
    // a pointer got earlier from GetColumnInfo must not be used afterwards.
    m_header->DeleteItem(column);
    m_model->BeginRemoveColumns(column, column);
    --m_columnCount;
    for (CItemInfo* row : m_rows)
        row->RemoveCell(column);
    m_model->EndRemoveColumns();
    // The current column falls back to the first when its index no longer exists.
    if (m_currentColumn >= m_columnCount)
        m_currentColumn = 0;
    return TRUE;
}

BOOL CDorvoListCtrl::DeleteAllColumns() {
    // Removes the first column n times. Counting n, and not the columns left, ends the loop even
    // when DeleteColumn refuses.
    for (int n = m_columnCount; n > 0; --n)
        DeleteColumn(0);
    return TRUE;
}

bool CDorvoListCtrl::GetColumn(int column, CDorvoListColumnInfo& info) const {
    if (!CheckColumnOverflow(column) || !m_header)
        return false;
    const CDorvoListColumnInfo* stored = m_header->GetColumnInfo(column);
    if (!stored)
        return false;
    // The caller gets a copy; changes to it reach the column only through SetColumn.
    info = *stored;
    return true;
}

bool CDorvoListCtrl::SetColumn(int column, const CDorvoListColumnInfo& info) {
    if (!CheckColumnOverflow(column) || !m_header)
        return false;
    return m_header->SetColumn(column, info) != FALSE;
}

void CDorvoListCtrl::SetColumnType(int column, CDorvoListColumnInfo::EType type) {
    if (!CheckColumnOverflow(column) || !m_header)
        return;
    if (CDorvoListColumnInfo* info = m_header->GetColumnInfo(column)) {
        // The new type shows at the next painting and rules later sorts; the rows stay in their
        // present order.
        info->m_type = type;
        viewport()->update();
    }
}

CDorvoListColumnInfo::EType CDorvoListCtrl::GetColumnType(int column) const {
    const CDorvoListColumnInfo* info =
        CheckColumnOverflow(column) && m_header ? m_header->GetColumnInfo(column) : nullptr;
    return info ? info->m_type : CDorvoListColumnInfo::eNone;
}

CDorvoListColumnInfo::EEditType CDorvoListCtrl::GetColumnEditType(int column) const {
    const CDorvoListColumnInfo* info =
        CheckColumnOverflow(column) && m_header ? m_header->GetColumnInfo(column) : nullptr;
    return info ? info->m_editType : CDorvoListColumnInfo::eEditNone;
}

BOOL CDorvoListCtrl::SetColumnVisible(int column, BOOL visible) {
    ensureInitialized();
    if (!m_header)
        return FALSE;
    m_header->ShowColumn(column, visible);
    return TRUE;
}

int CDorvoListCtrl::GetColumnVisible(int column) const {
    const CDorvoListColumnInfo* info = m_header ? m_header->GetColumnInfo(column) : nullptr;
    // A column without descriptor counts as hidden.
    return info ? info->m_visible : 0;
}

BOOL CDorvoListCtrl::SetColumnRemovable(int column, BOOL removable) {
    ensureInitialized();
    if (!m_header)
        return FALSE;
    if (CDorvoListColumnInfo* info = m_header->GetColumnInfo(column))
        info->m_removable = removable ? 1 : 0;
    return TRUE;
}

int CDorvoListCtrl::IndexToOrder(int column) const {
    if (!m_header || column < 0 || column >= m_header->count())
        return -1;
    return m_header->visualIndex(column);
}

int CDorvoListCtrl::GetColumnWidth(int column) const {
    return m_header ? std::max(0, m_header->GetItemWidth(column)) : 0;
}

BOOL CDorvoListCtrl::SetColumnWidth(int column, int width) {
    ensureInitialized();
    return m_header ? m_header->SetItemWidth(column, width) : FALSE;
}

QFont CDorvoListCtrl::cellFont(DWORD style, bool strikeOut) const {
    QFont f = font();
    // Bold comes with every style: FontItalic alone gives bold italic. The row's strike-out
    // arrives separately and does not make the text bold.
    if (style != 0)
        f.setBold(true);
    if (style & CDorvoListColumnInfo::FontItalic)
        f.setItalic(true);
    if (style & CDorvoListColumnInfo::FontUnderline)
        f.setUnderline(true);
    if (strikeOut || (style & CDorvoListColumnInfo::FontStrikeOut))
        f.setStrikeOut(true);
    return f;
}

// Adds up the same pieces that DrawItem lays out: margins of 4 on each side, the row's check box,
// the state image and the image with a gap of 2 after each, then the text or the check mark. With
// rows 19 high, a row check box and a text of 50 pixels the result is 8 + 16 + 2 + 50 = 76. A
// change of spacing in DrawItem belongs here too.
int CDorvoListCtrl::contentWidth(int column) const {
    const CDorvoListColumnInfo* info = m_header ? m_header->GetColumnInfo(column) : nullptr;
    if (!info)
        return 0;
    const QFontMetrics fm(cellFont(info->m_fontStyle, false));
    const bool checkColumn = info->m_type == CDorvoListColumnInfo::eCheckBox ||
                             info->m_editType == CDorvoListColumnInfo::eEditCheck;
    const bool rowCheck = column == 0 && (m_extendedStyle & LVS_EX_CHECKBOXES);
    const int rowHeight = GetRowHeight();
    int widest = 0;
    for (const CItemInfo* row : m_rows) {
        const CCellInfo* cell = row->GetCell(column);
        // Rows inserted before a column was appended have no cell for it and do not count.
        if (!cell)
            continue;
        int width = 4 + 4;
        if (rowCheck)
            width += rowHeight - 3 + 2;
        if (cell->m_stateImage >= 0 && cell->m_stateImage < m_stateImages.size())
            width += m_stateImages[cell->m_stateImage].width() + 2;
        if (cell->m_image >= 0 && cell->m_image < m_rowImages.size())
            width += m_rowImages[cell->m_image].width() + 2;
        if (checkColumn)
            width += rowHeight - 3;
        else
            width += fm.horizontalAdvance(FormatText(cell->m_text, info->m_type));
        widest = std::max(widest, width);
    }
    return widest;
}

void CDorvoListCtrl::AutoSizeColumns(int column) {
    if (!m_header || column >= m_columnCount)
        return;
    SetRedraw(false);
    // A negative column means all of them.
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? m_columnCount - 1 : column;
    for (int c = first; c <= last; ++c) {
        // Hidden columns are passed over, since giving them a width would open them.
        const CDorvoListColumnInfo* info = m_header->GetColumnInfo(c);
        if (!info || !info->m_visible)
            continue;
        // A column without content still gets 10 pixels, so it does not vanish from the header.
        m_header->SetItemWidth(c, std::max(10, contentWidth(c)));
    }
    SetRedraw(true);
}

void CDorvoListCtrl::AutoProportionalSizeColumns() {
    if (!m_header)
        return;
    std::vector<int> visible;
    qint64 sum = 0;
    for (int c = 0; c < m_header->count(); ++c) {
        const CDorvoListColumnInfo* info = m_header->GetColumnInfo(c);
        if (info && info->m_visible) {
            visible.push_back(c);
            // The sum is taken before any width changes, because every share below refers to the
            // old total.
            sum += m_header->GetItemWidth(c);
        }
    }
    if (visible.empty())
        return;
    const qint64 client = viewport()->width();
    if (sum <= 0) {
        // No proportions to keep (every visible column has width 0): equal shares.
        const qint64 share = client / static_cast<qint64>(visible.size());
        for (int c : visible)
            m_header->SetItemWidth(c, static_cast<int>(share));
    } else {
        // Each column keeps its share of the width: 100 and 300 in a view of 800 become 200 and
        // 600. The product is 64-bit, and the division rounds down, so together the columns never
        // exceed the view but may fall a few pixels short.
        for (int c : visible)
            m_header->SetItemWidth(c, static_cast<int>(m_header->GetItemWidth(c) * client / sum));
    }
    viewport()->update();
}

// --- Rows -----------------------------------------------------------------------------------

void CDorvoListCtrl::doItemsLayout() {
    // When rows were only appended below the visible part, the rows on screen are still right and
    // updating the scroll range is enough. Any other change since the last layout asks for the
    // full one. The flags are reset before the work, so a change made during it is noted for the
    // next time.
    const bool appendedOnly = m_appendedOutOfSight && !m_layoutChanged;
    m_appendedOutOfSight = false;
    m_layoutChanged = false;
    m_firstUnlaidRow = std::numeric_limits<int>::max();
    if (appendedOnly)
        updateGeometries();
    else
        QTableView::doItemsLayout();
}

CDorvoListCtrl::CItemInfo* CDorvoListCtrl::AllocateItemInfo(int cellCount) {
    return new CItemInfo(cellCount);
}

void CDorvoListCtrl::DeallocateItemInfo(int row) {
    if (!CtrlItem(row))
        return;
    // Frees the record but leaves a null pointer in its slot; the caller then erases the slot or
    // clears the vector.
    delete m_rows[row];
    m_rows[row] = nullptr;
}

void CDorvoListCtrl::insertRowRecord(int row, CItemInfo* info) {
    // Rows have one height: the row after the last is out of sight when the last row ends at or
    // below the bottom of the visible rows.
    const int count = GetItemCount();
    const int height = verticalHeader()->defaultSectionSize();
    // With 50 rows of 19 pixels, no scrolling and a view of 400, the last row ends at 950 and a
    // new one is out of sight. Scrolled down by 600 it ends at 350, the new row would show, and a
    // full layout is needed. The 64-bit product keeps long lists from overflowing.
    if (row == count && count > 0 &&
        qint64(count) * height - verticalHeader()->offset() >= viewport()->height()) {
        // Remembers the first row appended since the last layout; cellChanged and rowChanged stay
        // quiet from there on.
        if (!m_appendedOutOfSight)
            m_firstUnlaidRow = row;
        m_appendedOutOfSight = true;
    } else {
        m_layoutChanged = true;
    }
    // Only an append during the reader's writing takes this short way; an insertion between
    // existing rows is announced at once.
    if (row == count && m_reader && m_reader->IsWriting()) {
        // A read's rows reach the view together when the read hands the event loop back.
        m_rows.push_back(info);
        m_model->AppendedQuietly();
        return;
    }
    m_model->BeginInsertRows(row, row);
    m_rows.insert(m_rows.begin() + row, info);
    m_model->EndInsertRows();
}

int CDorvoListCtrl::InsertItem(int row, const QString& text, int image, COLORREF background) {
    if (row < 0)
        return -1;
    // A position past the end appends, so callers must use the returned row.
    row = std::min(row, GetItemCount());
    CItemInfo* info = AllocateItemInfo(m_columnCount);
    if (!info)
        return -1;
    // Without columns the row has no cells; it is still inserted, but text, image and colour are
    // lost.
    if (CCellInfo* cell = info->GetCell(0)) {
        cell->m_text = text.isNull() ? emptyText() : text;
        cell->m_image = image;
        cell->m_bkColor = background;
    }
    // The mark keeps the row from counting as null in IsItemNull.
    info->m_flags |= CItemInfo::Set;
    insertRowRecord(row, info);
    if (m_extendedStyle & LVS_EX_CHECKBOXES)
        SetCheck(row, GetCheck(row));
    return row;
}

int CDorvoListCtrl::InsertItem(int row, long value, int image, COLORREF background) {
    return InsertItem(row, QString::number(value), image, background);
}

int CDorvoListCtrl::InsertItem(int row, const COleDateTime& value, unsigned kind, int image,
                               COLORREF background) {
    // Every kind except the two constants stores both date and time. The texts are in the form
    // that the date sorts parse again.
    const QString& format = kind == VAR_TIMEVALUEONLY   ? s_timeFormat
                            : kind == VAR_DATEVALUEONLY ? s_dateFormat
                                                        : s_dateTimeFormat;
    return InsertItem(row, value.Format(format), image, background);
}

BOOL CDorvoListCtrl::DeleteItem(int row) {
    if (!CtrlItem(row))
        return FALSE;
    // The record is freed and its slot erased between the two model calls, so nothing asks for the
    // row in between.
    m_model->BeginRemoveRows(row, row);
    DeallocateItemInfo(row);
    m_rows.erase(m_rows.begin() + row);
    m_model->EndRemoveRows();
    return TRUE;
}

BOOL CDorvoListCtrl::DeleteAllItems() {
    // A read still running would go on adding rows to the emptied list. This also drops a waiting
    // sort and the WhenAllRows calls.
    StopReading();
    SetRedraw(false);
    m_model->BeginReset();
    // Freeing the records of a long list takes a while (some 100 ms for 100,000 rows): they
    // leave the list now and are freed along the read that usually follows (m_discarded).
    constexpr int kFreedAtOnce = 1000;
    if (GetItemCount() > kFreedAtOnce) {
        // Only the pointers change hands, and clearing m_rows further down then costs next to
        // nothing. A shorter list is freed on the spot.
        m_discarded.insert(m_discarded.end(), m_rows.begin(), m_rows.end());
        if (!m_discardTimer) {
            m_discardTimer = new QTimer(this);
            // With interval 0 the timer fires once when the event loop runs again. If a read has
            // started by then, freeing is left to the read, which does it in portions.
            m_discardTimer->setSingleShot(true);
            m_discardTimer->setInterval(0);
            connect(m_discardTimer, &QTimer::timeout, this, [this] {
                if (!IsReading())
                    freeDiscarded();
            });
        }
        m_discardTimer->start();
    } else {
        for (int row = GetItemCount() - 1; row >= 0; --row)
            DeallocateItemInfo(row);
    }
    m_rows.clear();
    m_model->EndReset();
    SetRedraw(true);
    return TRUE;
}

void CDorvoListCtrl::freeDiscarded(size_t most) {
    // Takes records from the back, where removing one shifts nothing. When the last is gone, the
    // vector's own memory is given back too.
    const size_t n = std::min(most, m_discarded.size());
    for (size_t i = 0; i < n; ++i) {
        delete m_discarded.back();
        m_discarded.pop_back();
    }
    if (m_discarded.empty())
        m_discarded.shrink_to_fit();
}

int CDorvoListCtrl::MoveItem(int from, int to) {
    // Staying in place needs no work, and the row number is not checked in this case.
    if (from == to)
        return from;
    if (!CtrlItem(from) || !CtrlItem(to))
        return -1;
    // The row's selection and focus travel with it.
    if (!m_model->BeginMoveRow(from, to))
        return -1;
    CItemInfo* info = m_rows[from];
    // The target is the row's final index, counted after its removal: moving row 0 of A, B, C, D
    // to 2 gives B, C, A, D.
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, info);
    m_model->EndMoveRow();
    EnsureVisible(to, false);
    return to;
}

CDorvoListCtrl::CItemInfo* CDorvoListCtrl::GetItem(int row) const {
    return CtrlItem(row) ? m_rows[row] : nullptr;
}

// --- Cells ----------------------------------------------------------------------------------

void CDorvoListCtrl::cellChanged(int row, int column) {
    // Rows appended out of sight since the last layout have not been painted, so a change in them
    // needs no signal. Once a full layout is due, every change is passed on again. This spares a
    // long read one signal for each cell it fills.
    if (row < m_firstUnlaidRow || m_layoutChanged)
        m_model->CellChanged(row, column);
}

void CDorvoListCtrl::rowChanged(int row) {
    if (row < m_firstUnlaidRow || m_layoutChanged)
        m_model->RowChanged(row);
}

QString CDorvoListCtrl::GetItemText(int row, int column) const {
    const CItemInfo* info = GetItem(row);
    const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    // A null string means that the row or the cell does not exist, as opposed to a cell without
    // text.
    if (!cell)
        return QString();
    return cell->m_text.isNull() ? emptyText() : cell->m_text;
}

bool CDorvoListCtrl::SetItemText(int row, int column, const QString& text) {
    CItemInfo* info = GetItem(row);
    if (!info)
        return false;
    // The row stops being null even when the column turns out to have no cell.
    info->m_flags |= CItemInfo::Set;
    CCellInfo* cell = info->GetCell(column);
    // This happens for a column appended after the row was inserted: such rows have no cell there
    // and the text is not stored.
    if (!cell)
        return false;
    cell->m_text = text.isNull() ? emptyText() : text;
    cellChanged(row, column);
    return true;
}

bool CDorvoListCtrl::SetItemText(int row, int column, long value) {
    return SetItemText(row, column, QString::number(value));
}

bool CDorvoListCtrl::SetItemText(int row, int column, const COleDateTime& value, unsigned kind) {
    const QString& format = kind == VAR_TIMEVALUEONLY   ? s_timeFormat
                            : kind == VAR_DATEVALUEONLY ? s_dateFormat
                                                        : s_dateTimeFormat;
    return SetItemText(row, column, value.Format(format));
}

long CDorvoListCtrl::GetItemLong(int row, int column) const {
    // Zero stands for a missing cell and for a text that does not begin with a number alike.
    qint64 value = 0;
    if (!parseLeadingInteger(GetItemText(row, column), &value))
        return 0;
    return static_cast<long>(value);
}

COleDateTime CDorvoListCtrl::GetItemDateTime(int row, int column) const {
    COleDateTime value;
    const QString text = GetItemText(row, column);
    // An empty cell gives the null status instead of going through the parser, so that "no date"
    // can be told apart from a bad one.
    if (text.isEmpty()) {
        value.SetStatus(COleDateTime::null);
        return value;
    }
    value.ParseDateTime(text, 0, LOCALE_USER_DEFAULT);
    return value;
}

int CDorvoListCtrl::GetItemImage(int row, int column) const {
    const CItemInfo* info = GetItem(row);
    const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    return cell ? cell->m_image : -1;
}

void CDorvoListCtrl::SetItemImage(int row, int column, long image) {
    CItemInfo* info = GetItem(row);
    if (CCellInfo* cell = info ? info->GetCell(column) : nullptr) {
        cell->m_image = static_cast<int>(image);
        rowChanged(row);
    }
}

int CDorvoListCtrl::GetItemStateImage(int row, int column) const {
    const CItemInfo* info = GetItem(row);
    const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    return cell ? cell->m_stateImage : -1;
}

void CDorvoListCtrl::SetItemStateImage(int row, int column, long image) {
    CItemInfo* info = GetItem(row);
    if (CCellInfo* cell = info ? info->GetCell(column) : nullptr) {
        cell->m_stateImage = static_cast<int>(image);
        rowChanged(row);
    }
}

DWORD CDorvoListCtrl::GetItemData(int row, int column) const {
    const CItemInfo* info = GetItem(row);
    const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    return cell ? cell->m_data : 0;
}

// Nothing is repainted, since the data value is not shown.
void CDorvoListCtrl::SetItemData(int row, int column, DWORD data) {
    CItemInfo* info = GetItem(row);
    if (CCellInfo* cell = info ? info->GetCell(column) : nullptr)
        cell->m_data = data;
}

COLORREF CDorvoListCtrl::GetItemBkColor(int row, int column) const {
    const CItemInfo* info = GetItem(row);
    const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    // CLR_NONE means that there is no colour of its own to draw.
    return cell ? cell->m_bkColor : CLR_NONE;
}

void CDorvoListCtrl::SetItemBkColor(int row, int column, COLORREF colour) {
    CItemInfo* info = GetItem(row);
    if (CCellInfo* cell = info ? info->GetCell(column) : nullptr)
        cell->m_bkColor = colour;
}

int CDorvoListCtrl::GetItemCheck(int row, int column) const {
    // In the first column the check value belongs to the row's check box, which exists only with
    // LVS_EX_CHECKBOXES. Without that style it reads as 0 and cannot be set; other columns are not
    // affected.
    if (column == 0 && !(m_extendedStyle & LVS_EX_CHECKBOXES))
        return 0;
    const CItemInfo* info = GetItem(row);
    const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    return cell ? cell->m_check : 0;
}

int CDorvoListCtrl::SetItemCheck(int row, int column, int check) {
    if (column == 0 && !(m_extendedStyle & LVS_EX_CHECKBOXES))
        return 0;
    CItemInfo* info = GetItem(row);
    CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    if (!cell)
        return 0;
    // The former value is returned; 0 comes back as well when there was nothing to set.
    const int previous = cell->m_check;
    cell->m_check = check;
    rowChanged(row);
    return previous;
}

// --- Row flags and selection ----------------------------------------------------------------

void CDorvoListCtrl::SetItemStrikeOut(int row, bool strikeOut) {
    if (CItemInfo* info = GetItem(row)) {
        // Only the one bit changes, so the row's Set mark survives.
        info->m_flags =
            strikeOut ? info->m_flags | CItemInfo::StrikeOut : info->m_flags & ~CItemInfo::StrikeOut;
        rowChanged(row);
    }
}

void CDorvoListCtrl::ToggleItemStrikeOut(int row) {
    if (CItemInfo* info = GetItem(row))
        info->m_flags ^= CItemInfo::StrikeOut;
}

bool CDorvoListCtrl::IsItemStrikeOut(int row) const {
    const CItemInfo* info = GetItem(row);
    return info && (info->m_flags & CItemInfo::StrikeOut);
}

void CDorvoListCtrl::SetItemNull(int row, bool isNull) {
    // A row is null while its Set bit is off; the next SetItemText turns the bit on again.
    if (CItemInfo* info = GetItem(row))
        info->m_flags = isNull ? info->m_flags & ~CItemInfo::Set : info->m_flags | CItemInfo::Set;
}

bool CDorvoListCtrl::IsItemNull(int row) const {
    const CItemInfo* info = GetItem(row);
    return info && !(info->m_flags & CItemInfo::Set);
}

bool CDorvoListCtrl::IsItemSelected(int row) const {
    // Rows appended quietly by a read are unknown to the selection until they are announced, so
    // this comes before any question about them.
    m_model->AnnounceRows();
    return CtrlItem(row) && selectionModel()->isRowSelected(row, QModelIndex());
}

void CDorvoListCtrl::SelectItem(int row, bool focus) {
    if (!CtrlItem(row) || m_columnCount == 0)
        return;
    m_model->AnnounceRows();
    // A list that takes one row at a time keeps only the row selected last, as its user's click does.
    const QItemSelectionModel::SelectionFlags how =
        selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                              : QItemSelectionModel::Select;
    selectionModel()->select(m_model->index(row, 0), how | QItemSelectionModel::Rows);
    if (focus) {
        // The focus stays in the column clicked last if that still exists. NoUpdate moves it
        // without touching the selection made just above.
        const int column = CheckColumnOverflow(m_currentColumn) ? m_currentColumn : 0;
        selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
    }
}

void CDorvoListCtrl::UnselectItem(int row, bool focus) {
    if (!CtrlItem(row) || m_columnCount == 0)
        return;
    m_model->AnnounceRows();
    selectionModel()->select(m_model->index(row, 0),
                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // The focus is dropped only if it stands on this very row.
    if (focus && selectionModel()->currentIndex().row() == row)
        selectionModel()->clearCurrentIndex();
}

void CDorvoListCtrl::SelectAllItems() {
    // Rows that a running read added later would not be selected, so it is finished first.
    EnsureAllRows();
    if (GetItemCount() == 0 || m_columnCount == 0)
        return;
    SetRedraw(false);
    m_model->AnnounceRows();
    selectAll();
    // The focus goes to the last row.
    selectionModel()->setCurrentIndex(m_model->index(GetItemCount() - 1, 0), QItemSelectionModel::NoUpdate);
    SetRedraw(true);
}

void CDorvoListCtrl::UnselectAllItems() {
    SetRedraw(false);
    const int current = selectionModel()->currentIndex().row();
    // A focused row that is not selected keeps the focus.
    if (current >= 0 && IsItemSelected(current))
        selectionModel()->clearCurrentIndex();
    selectionModel()->clearSelection();
    SetRedraw(true);
}

void CDorvoListCtrl::InvalidateItemRect(int row) {
    if (!CtrlItem(row))
        return;
    m_model->AnnounceRows();
    // The strip spans the full width of the view, so all the row's cells are repainted.
    viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

int CDorvoListCtrl::GetSelectedCount() const {
    return static_cast<int>(GetSelectedRows().size());
}

QList<int> CDorvoListCtrl::GetSelectedRows() const {
    // Rows are selected whole (SelectRows), so each range's rows are selected rows; ranges
    // may overlap after a mix of clicks, hence the sort and the removal of repeats.
    QList<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    // Ranges 2 to 5 and 4 to 6 give 2, 3, 4, 5, 4, 5, 6, and after sorting and unique 2, 3, 4, 5,
    // 6. unique removes only neighbours, so the sort must come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CDorvoListCtrl::GetNextItem(int start, UINT flags) const {
    const int current = selectionModel()->currentIndex().row();
    // The start row itself is not looked at, so passing the last result continues the walk and -1
    // begins it. With several flags a row must meet all of them; with none the next row is the
    // answer.
    for (int row = std::max(0, start + 1); row < GetItemCount(); ++row) {
        if ((flags & LVNI_SELECTED) && !IsItemSelected(row))
            continue;
        if ((flags & LVNI_FOCUSED) && row != current)
            continue;
        return row;
    }
    return -1;
}

bool CDorvoListCtrl::EnsureVisible(int row, bool partialOK) {
    if (!CtrlItem(row))
        return false;
    m_model->AnnounceRows();
    const int top = rowViewportPosition(row);
    const int height = rowHeight(row);
    const int viewHeight = viewport()->height();
    // In a view 400 high a row of 19 at top 390 ends at 409: it is partly visible but not whole,
    // and is scrolled fully into view unless partialOK is set.
    const bool whole = top >= 0 && top + height <= viewHeight;
    const bool partial = top + height > 0 && top < viewHeight;
    if (whole || (partialOK && partial))
        return true;
    // scrollTo needs a cell, not a row. The column already standing at the left edge is taken, so
    // that the call does not send the view sideways to some distant column.
    int column = columnAt(0);
    if (column < 0 && m_columnCount > 0)
        column = m_header ? m_header->logicalIndex(0) : 0;
    if (column < 0)
        return false;
    scrollTo(m_model->index(row, column), QAbstractItemView::EnsureVisible);
    return true;
}

// --- Search ---------------------------------------------------------------------------------

int CDorvoListCtrl::FindItem(const CFindInfo& info, int start) const {
    if (!CheckColumnOverflow(info.m_column))
        return -1;
    // A find covers the whole list: a running read is read through first.
    const_cast<CDorvoListCtrl*>(this)->EnsureAllRows();
    // ByData wins when both flags are set. A null search text finds nothing, while an empty one
    // finds cells without text.
    const bool byData = info.m_flags & CFindInfo::ByData;
    const bool byText = !byData && (info.m_flags & CFindInfo::ByText) && !info.m_text.isNull();
    if (!byData && !byText)
        return -1;
    // Here the start row is included, unlike in the LVFINDINFO version below, which begins after
    // it.
    for (int row = std::max(0, start); row < GetItemCount(); ++row) {
        const CCellInfo* cell = m_rows[row]->GetCell(info.m_column);
        if (!cell)
            continue;
        if (byData ? cell->m_data == info.m_data
                   : (cell->m_text.isNull() ? emptyText() : cell->m_text) == info.m_text)
            return row;
    }
    return -1;
}

int CDorvoListCtrl::FindItem(const LVFINDINFO* info, int start) const {
    if (!info)
        return -1;
    const_cast<CDorvoListCtrl*>(this)->EnsureAllRows();
    auto matches = [&](int row) {
        // The parameter is the address of the row's record, the same value that Compare receives
        // as an item.
        if (info->flags & LVFI_PARAM)
            return reinterpret_cast<LPARAM>(m_rows[row]) == info->lParam;
        // Text is looked for in the first column only, without regard to case; LVFI_PARTIAL
        // accepts a match at the beginning of the text.
        if (info->flags & (LVFI_STRING | LVFI_PARTIAL)) {
            const QString text = GetItemText(row, 0);
            return (info->flags & LVFI_PARTIAL) ? text.startsWith(info->psz, Qt::CaseInsensitive)
                                                : text.compare(info->psz, Qt::CaseInsensitive) == 0;
        }
        return false;
    };
    const int count = GetItemCount();
    // With start 4 in a list of 10 the search runs over rows 5 to 9 and, with LVFI_WRAP, then over
    // 0 to 4, so the start row comes last. A start of -1 covers the whole list.
    const int first = std::max(0, start + 1);
    for (int row = first; row < count; ++row)
        if (matches(row))
            return row;
    if (info->flags & LVFI_WRAP)
        for (int row = 0; row < std::min(first, count); ++row)
            if (matches(row))
                return row;
    return -1;
}

// --- Display --------------------------------------------------------------------------------

QString CDorvoListCtrl::GetDisplayText(int row, int column) const {
    const CItemInfo* info = GetItem(row);
    const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
    if (!cell)
        return QString();
    // The column's type rules the display only; the stored text stays as it is.
    return FormatText(cell->m_text, GetColumnType(column));
}

QString CDorvoListCtrl::FormatText(const QString& text, int type) const {
    // Only amounts, percentages and decimal numbers are rearranged; every other type shows its
    // stored text.
    switch (type) {
    case CDorvoListColumnInfo::eDecimal:
    case CDorvoListColumnInfo::eEuro:
    case CDorvoListColumnInfo::ePercent:
    case CDorvoListColumnInfo::eCurrency:
        break;
    default:
        return text.isNull() ? emptyText() : text;
    }
    QString s = text;
    s.replace(u'.', m_decimalSeparator);
    // A minus takes up one position at the front, which the grouping must not count as a digit.
    const int sign = s.contains(u'-') ? 1 : 0;
    qsizetype position = s.lastIndexOf(m_decimalSeparator);
    if (position < 0)
        position = s.size();
    // Works leftwards from the decimal separator, or from the end if there is none, and goes on
    // only while a digit would remain in front. With a comma for decimals and a point for groups,
    // "-1234567.5" becomes "-1234.567,5" and then "-1.234.567,5". "123" stays as it is.
    while (position >= sign + 4) {
        position -= 3;
        s.insert(position, m_thousandsSeparator);
    }
    // An empty cell stays empty and gets neither a currency symbol nor a percent sign.
    if (s.isEmpty())
        return emptyText();
    if (type == CDorvoListColumnInfo::eEuro || type == CDorvoListColumnInfo::eCurrency) {
        // The symbol goes behind the minus and in front of the digits: "-1.234,50" becomes "-€
        // 1.234,50".
        s.insert(sign, m_currencySymbol);
        s.insert(sign + 1, u' ');
    } else if (type == CDorvoListColumnInfo::ePercent) {
        s.append(u'%');
    }
    return s;
}

// --- Drawing --------------------------------------------------------------------------------

QRect CDorvoListCtrl::GetCheckRect(const QRect& cell, int column) const {
    // The square is 3 pixels smaller than the row, so 16 in a row of 19; contentWidth reserves the
    // same size. The row's own check box stands at the left edge, the mark of a check column in
    // the middle: in a cell 50 wide it starts at 17.
    const int side = std::max(0, cell.height() - 3);
    QRect r(0, cell.top() + 1, side, side);
    if (column == 0 && (m_extendedStyle & LVS_EX_CHECKBOXES))
        r.moveLeft(cell.left());
    else
        r.moveLeft(cell.left() + (cell.width() - side) / 2);
    return r;
}

void CDorvoListCtrl::DrawItem(QPainter* p, const QStyleOptionViewItem& option, int row, int column) {
    const CItemInfo* info = GetItem(row);
    if (!info)
        return;
    const QRect cellRect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = palette();
    const COLORREF highlight = ColorToRef(pal.color(QPalette::Highlight));
    const COLORREF background = ColorToRef(pal.color(QPalette::Base));
    const QColor foreground = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);

    // The row's background.
    const CCellInfo* cell0 = info->GetCell(0);
    // The first cell's colour serves as the colour of the whole row.
    const COLORREF rowColour = cell0 ? cell0->m_bkColor : CLR_NONE;
    // On a selected row the two colours are combined bit by bit. The result keeps only the bits
    // both have, so no channel gets brighter than in either of them.
    if (rowColour != CLR_NONE)
        p->fillRect(cellRect, ColorFromRef(selected ? (rowColour & highlight) : rowColour));
    else
        p->fillRect(cellRect, ColorFromRef(selected ? highlight : background));

    const CDorvoListColumnInfo* columnInfo = m_header ? m_header->GetColumnInfo(column) : nullptr;
    // The row's background is already painted at this point, so leaving here gives no gap.
    if (!columnInfo || !columnInfo->m_visible || cellRect.width() < 1)
        return;
    // May be null for a row older than the column. The background is still drawn then, and the
    // content is left out.
    const CCellInfo* cell = info->GetCell(column);
    const bool strikeOut = info->m_flags & CItemInfo::StrikeOut;

    // The cell's background.
    if (selected) {
        // Within a selected row only the cell in the current column gets the special colour and
        // the focus frame.
        if (m_selectedCellHighlight && column == m_currentColumn) {
            p->fillRect(cellRect, ColorFromRef(m_selectedCellColour));
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = cellRect.adjusted(1, 0, 0, -1);
            focus.backgroundColor = ColorFromRef(m_selectedCellColour);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, this);
        }
    } else {
        // The cell's own colour comes first, then the row's. In the sorted column the result is
        // tinted, starting from the normal background if neither is set.
        COLORREF colour = cell && cell->m_bkColor != CLR_NONE ? cell->m_bkColor : rowColour;
        if (column == GetSortedColumn()) {
            if (colour == CLR_NONE)
                colour = background;
            colour = GetSortColumnColor(p->device(), colour);
        }
        if (colour != CLR_NONE)
            p->fillRect(cellRect, ColorFromRef(colour));
    }

    // A struck-out row has no text here for the font to strike through, so a line is drawn across
    // the box instead.
    auto drawCheck = [&](const QRect& r, bool checked) {
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = r;
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, this);
        if (strikeOut) {
            p->setPen(foreground);
            p->drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        }
    };

    // r is the room still free in the cell. Check box, state image and image each move its left
    // edge on, and the text gets what remains, so their sequence decides the layout.
    QRect r = cellRect;
    r.setLeft(r.left() + 4);
    if (column == 0 && (m_extendedStyle & LVS_EX_CHECKBOXES)) {
        // The box is placed in the cell shortened by 4 pixels. mousePressEvent shortens it in the
        // same way, so that the click area and the picture agree.
        const QRect box = GetCheckRect(r, 0);
        drawCheck(box, cell0 && cell0->m_check != 0);
        r.setLeft(box.right() + 1 + 2);
    }
    if (!cell)
        return;
    auto drawImage = [&](const QList<QPixmap>& images, int index) {
        // An index outside the list, such as -1 for no image, draws nothing and takes up no room.
        if (index < 0 || index >= images.size())
            return;
        const QPixmap& image = images[index];
        const int top = r.top() + (r.height() - image.height()) / 2;
        p->drawPixmap(r.left(), top, image);
        r.setLeft(r.left() + image.width() + 2);
    };
    drawImage(m_stateImages, cell->m_stateImage);
    drawImage(m_rowImages, cell->m_image);

    if (columnInfo->m_type == CDorvoListColumnInfo::eCheckBox ||
        columnInfo->m_editType == CDorvoListColumnInfo::eEditCheck) {
        qint64 value = 0;
        // Ticked when the text begins with a number other than 0; an empty cell, "0" or a word
        // shows an empty box.
        drawCheck(GetCheckRect(cellRect, column), parseLeadingInteger(cell->m_text, &value) && value != 0);
        return;
    }
    const QString text = FormatText(cell->m_text, columnInfo->m_type);
    if (text.isEmpty())
        return;
    p->setFont(cellFont(columnInfo->m_fontStyle, strikeOut));
    p->setPen(foreground);
    // An alignment other than right or centre is drawn to the left.
    const int fmt = columnInfo->fmt & LVCFMT_JUSTIFYMASK;
    const int align = fmt == LVCFMT_RIGHT    ? Qt::AlignRight
                      : fmt == LVCFMT_CENTER ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
    // The 4 pixels at the right match the margin counted in contentWidth.
    r.setRight(r.right() - 4);
    p->drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void CDorvoListCtrl::paintEvent(QPaintEvent* event) {
    // The sorted column is tinted below the last row too.
    const int sorted = GetSortedColumn();
    if (sorted >= 0 && sorted < m_columnCount && m_header) {
        const QRect band(m_header->sectionViewportPosition(sorted), 0, m_header->sectionSize(sorted),
                         viewport()->height());
        const QRect area = band.intersected(event->rect());
        if (!area.isEmpty()) {
            // The painter is gone at the end of this block, before the base opens its own on the
            // same viewport; two cannot be active there at once. The cells are then painted over
            // the tint.
            QPainter p(viewport());
            const COLORREF background = ColorToRef(palette().color(QPalette::Base));
            p.fillRect(area, ColorFromRef(GetSortColumnColor(viewport(), background)));
        }
    }
    QTableView::paintEvent(event);
}

void CDorvoListCtrl::showEvent(QShowEvent* event) {
    // At the latest the list gets its header and styles here, if no earlier call needed them.
    ensureInitialized();
    QTableView::showEvent(event);
}

void CDorvoListCtrl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
    QTableView::changeEvent(event);
}

// --- Mouse and keys -------------------------------------------------------------------------

void CDorvoListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        event->accept(); // a click outside every row keeps the selection
        return;
    }
    const int row = index.row();
    if ((m_extendedStyle & LVS_EX_CHECKBOXES) && index.column() == 0) {
        QRect cell = visualRect(index);
        cell.setLeft(cell.left() + 4);
        // The check is toggled before the press selects the row, and the owner may refuse it. The
        // press goes on as a normal click in either case.
        if (GetCheckRect(cell, 0).contains(pos))
            OnCheckToggle(row);
    }
    // Set before the base handles the press, so that the repaint it causes already highlights the
    // right cell.
    m_currentColumn = index.column();
    QTableView::mousePressEvent(event);
    // A click on another cell of a row that is already selected changes no selection, yet the
    // highlighted cell moves, so the row is repainted explicitly.
    InvalidateItemRect(row);
}

void CDorvoListCtrl::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Combinations with Ctrl, Alt or Meta are commands and do not start a search.
    const bool character = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // With a sorted column other than the first, the search runs over that column by typeAhead.
    // With the first column sorted, or none, the view's own search does the work.
    if (character && GetSortedColumn() > 0) {
        typeAhead(text);
        event->accept();
        return;
    }
    if (character) {
        // A hidden first column, wherever the columns' order puts it, draws the view to nothing:
        // the row found comes in sight, the columns in sight stay.
        const int across = horizontalScrollBar()->value();
        // The list view's own search runs over the first column, whatever cell is current
        // (Qt's would search the current cell's column).
        const QModelIndex current = currentIndex();
        if (current.isValid() && current.column() != 0)
            selectionModel()->setCurrentIndex(model()->index(current.row(), 0), QItemSelectionModel::NoUpdate);
        QTableView::keyPressEvent(event);
        if (!GetColumnVisible(0))
            horizontalScrollBar()->setValue(across);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CDorvoListCtrl::typeAhead(const QString& character) {
    const qint64 now = CClock::TickCount();
    // Characters less than half a second apart build one search text; after a longer pause a new
    // one begins.
    if (now - m_typeAheadTick > 500)
        m_typeAheadText.clear();
    m_typeAheadTick = now;
    m_typeAheadText += character;
    EnsureAllRows();

    const int count = GetItemCount();
    const int column = GetSortedColumn();
    // Read before the selection is cleared, because the search begins behind this row.
    const int firstSelected = GetNextItem(-1, LVNI_SELECTED);
    const int start = firstSelected + 1;
    UnselectAllItems();
    QString search = m_typeAheadText;
    // Tries the whole text first and then shortens it from the end: if "rosx" is nowhere found,
    // "ros" is tried, and so on down to one letter.
    while (!search.isEmpty()) {
        auto hit = [&](int row) {
            const CCellInfo* cell = m_rows[row]->GetCell(column);
            return cell && cell->m_text.startsWith(search, Qt::CaseInsensitive);
        };
        int found = -1;
        // With row 3 of 10 as the first selected one, this loop looks at rows 4 to 9 and the next
        // at 0 to 3, so the selected row is the last to be considered. Without a selection the
        // first loop covers everything.
        for (int row = start; row < count && found < 0; ++row)
            if (hit(row))
                found = row;
        for (int row = 0; row <= firstSelected && row < count && found < 0; ++row)
            if (hit(row))
                found = row;
        if (found >= 0) {
            SelectItem(found, true);
            EnsureVisible(found, false);
            // The shortened text is kept, so the next character extends what really matched.
            m_typeAheadText = search;
            return;
        }
        search.chop(1);
    }
    QApplication::beep();
}

// --- Hooks ----------------------------------------------------------------------------------

void CDorvoListCtrl::OnColumnClick(int column) {
    // Called from the header's click (guarded there).
    if (m_sortable && m_header) {
        WaitCursor wait;
        SetRedraw(false);
        // A click on the column already sorted in ascending order turns it round; any other click
        // sorts in ascending order.
        const int direction = GetSortedColumn() == column && m_header->IsSortAscending() ? 2 : 1;
        SortColumn(column, direction, TRUE);
        SetRedraw(true);
    }
    // The owner hears of the click even if the list itself does not sort.
    if (CDorvoListOwner* owner = GetOwner())
        owner->OnListColumnClick(this, column);
}

int CDorvoListCtrl::OnFilterChange(int column, const QString* text) {
    CDorvoListOwner* owner = GetOwner();
    // Stays 0 without an owner or when the owner's handler fails; the filter edit then does not
    // store the text.
    int answer = 0;
    if (owner)
        CExceptionReport::Guard(this, [&] { answer = owner->OnListFilterChange(this, column, text); });
    return answer;
}

void CDorvoListCtrl::OnDblClick(int row, int column, bool rightButton) {
    if (CDorvoListOwner* owner = GetOwner()) {
        CExceptionReport::Guard(this, [&] {
            if (rightButton)
                owner->OnListRDblClick(this, row, column);
            else
                owner->OnListDblClick(this, row, column);
        });
    }
}

int CDorvoListCtrl::OnContextMenu(int row, const QPoint& globalPos) {
    CDorvoListOwner* owner = GetOwner();
    int answer = 0;
    if (owner)
        CExceptionReport::Guard(this, [&] { answer = owner->OnListContextMenu(this, row, globalPos); });
    return answer;
}

bool CDorvoListCtrl::OnCheckToggle(int row) {
    if (!CtrlItem(row) || !(m_extendedStyle & LVS_EX_CHECKBOXES))
        return false;
    // The owner is asked first and can refuse with a non-zero answer. Only after the check is
    // stored is it told of the change, so it finds the new state in the list.
    const int check = GetCheck(row) ? 0 : 1;
    CDorvoListOwner* owner = GetOwner();
    int refused = 0;
    if (owner && !CExceptionReport::Guard(this, [&] { refused = owner->OnListCheckChanging(this, row, check); }))
        refused = 1; // an owner that failed to answer does not agree
    if (refused)
        return false;
    SetCheck(row, check);
    if (owner)
        CExceptionReport::Guard(this, [&] { owner->OnListCheckChanged(this, row, check); });
    return true;
}

void CDorvoListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        if (button == Qt::LeftButton)
            m_currentColumn = index.column();
        QTableView::mouseDoubleClickEvent(event);
    } else {
        event->accept(); // as a click outside every row: the selection stays
    }
    // A double click outside the rows is reported as well, with -1 for row and column.
    OnDblClick(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1,
               button == Qt::RightButton);
}

void CDorvoListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    int row = -1;
    QPoint globalPos = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        row = currentIndex().isValid() ? currentIndex().row() : -1;
        // A menu asked for by key opens at the middle of the current cell; without one it stays at
        // the position of the event.
        if (row >= 0)
            globalPos = viewport()->mapToGlobal(visualRect(currentIndex()).center());
    } else {
        const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
        row = index.isValid() ? index.row() : -1;
    }
    // Ignoring the event lets the parent widget offer its own menu.
    if (OnContextMenu(row, globalPos))
        event->accept();
    else
        event->ignore();
}

int CDorvoListCtrl::OnBeginLabelEdit(const NMLVDISPINFO& info) {
    CDorvoListOwner* owner = GetOwner();
    return owner ? owner->OnListBeginLabelEdit(this, info) : 0;
}

int CDorvoListCtrl::OnEndLabelEdit(const NMLVDISPINFO& info) {
    CDorvoListOwner* owner = GetOwner();
    return owner ? owner->OnListEndLabelEdit(this, info) : 0;
}

void CDorvoListCtrl::OnItemChanged(const NMLISTVIEW& info) {
    if (CDorvoListOwner* owner = GetOwner())
        owner->OnListItemChanged(this, info);
}

int CDorvoListCtrl::OnItemChanging(const NMLISTVIEW& info) {
    CDorvoListOwner* owner = GetOwner();
    return owner ? owner->OnListItemChanging(this, info) : 0;
}

void CDorvoListCtrl::OnHeaderDividerDblClick(int item) {
    if (!m_header)
        return;
    // The divider may belong to a hidden column, so the visible column that it closes is sized
    // instead. The test for -1 matters, because AutoSizeColumns would take that as all columns.
    const int column = m_header->GetClosingVisibleColumn(item);
    if (column >= 0)
        AutoSizeColumns(column);
}

// --- Sorting --------------------------------------------------------------------------------

void CDorvoListCtrl::SortColumn(int column, int direction, BOOL markHeader) {
    if (column < 0)
        return;
    WaitCursor wait;
    // The mark changes at once, even if the rows are sorted only later.
    if (markHeader)
        SetSortedColumn(column, direction);
    if (IsReading()) {
        // The rows come in this order already: sorted (by the list's own rule) once all are in.
        if (column == m_readOrderColumn && direction == m_readOrderDirection) {
            m_sortWhenRead = true;
            m_sortWhenReadColumn = column;
            m_sortWhenReadDirection = direction;
            return;
        }
        // This sort replaces one still waiting for the end of the read, which would otherwise
        // reorder the rows again.
        m_sortWhenRead = false;
        EnsureAllRows();
    }
    // A column that does not exist gets type 0, which has no order, so the rows stay as they are.
    if (GetItemCount() > 1)
        applySort(column, CheckColumnOverflow(column) ? GetColumnType(column) : 0, direction);
    viewport()->update();
}

void CDorvoListCtrl::SortColumnWhenRead(int column, int direction, BOOL markHeader) {
    if (column < 0)
        return;
    if (!IsReading()) {
        SortColumn(column, direction, markHeader);
        return;
    }
    if (markHeader)
        SetSortedColumn(column, direction);
    // There is room for one waiting sort; a later request replaces an earlier one, and readEnded
    // carries it out.
    m_sortWhenRead = true;
    m_sortWhenReadColumn = column;
    m_sortWhenReadDirection = direction;
}

void CDorvoListCtrl::applySort(int column, int type, int direction) {
    const SortFamily family = familyOf(type);
    const int n = GetItemCount();
    // Each text is parsed once for the whole sort instead of at every comparison. The keys point
    // into the cells, whose records stay where they are in memory while only the row numbers are
    // sorted.
    std::vector<SortKey> keys(n);
    for (int i = 0; i < n; ++i) {
        const CCellInfo* cell = m_rows[i]->GetCell(column);
        keys[i] = makeKey(cell ? cell->m_text : emptyText(), family);
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable both ways, so rows with equal keys keep their present sequence and an
    // earlier sort by another column shows through. Reversing an ascending result would turn equal
    // rows round as well, so descending order has its own comparison.
    if (direction == 1)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compareKeys(keys[a], keys[b], family) < 0; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compareKeys(keys[a], keys[b], family) > 0; });
    bool moved = false;
    // If every row is already in its place, the model is not troubled with a reorder.
    for (int i = 0; i < n && !moved; ++i)
        moved = order[i] != i;
    if (!moved)
        return;
    m_model->BeginReorder();
    std::vector<CItemInfo*> rows(n);
    // order gives the old row for each new place, this vector the new place of each old row. C, A,
    // B sorted upwards gives the order {1, 2, 0} and here {2, 0, 1}.
    std::vector<int> newRowOfOld(n);
    for (int i = 0; i < n; ++i) {
        rows[i] = m_rows[order[i]];
        newRowOfOld[order[i]] = i;
    }
    m_rows.swap(rows);
    m_model->EndReorder(newRowOfOld);
}

void CDorvoListCtrl::SetSortedColumn(int column, int direction) {
    ensureInitialized();
    if (!m_header)
        return;
    // Only the mark and the tint change here; the rows are not moved. Any direction other than 1
    // shows as descending.
    m_header->SetSortMark(column, direction == 1);
    viewport()->update();
}

int CDorvoListCtrl::GetSortedColumn() const {
    return m_header ? m_header->GetSortedColumn() : -1;
}

int CDorvoListCtrl::GetSortType() const {
    if (GetSortedColumn() < 0)
        return 0;
    // The answers 0, 1 and 2 mean not sorted, ascending and descending, the last two as SortColumn
    // takes them.
    return m_header->IsSortAscending() ? 1 : 2;
}

void CDorvoListCtrl::ReSort() {
    const int column = GetSortedColumn();
    // Sorts again with the present mark, for instance after texts in the sorted column have
    // changed.
    if (column >= 0)
        SortColumn(column, m_header->IsSortAscending() ? 1 : 2, TRUE);
}

int CDorvoListCtrl::CompareText(const QString& a, const QString& b, int direction) {
    // The only comparison that tells upper from lower case. All of these functions go through
    // compareTexts, so empty or unreadable texts are treated alike.
    return compareTexts(a, b, SortFamily::TextCase, direction);
}

int CDorvoListCtrl::CompareTextNoCase(const QString& a, const QString& b, int direction) {
    return compareTexts(a, b, SortFamily::Text, direction);
}

int CDorvoListCtrl::CompareInt(const QString& a, const QString& b, int direction) {
    return compareTexts(a, b, SortFamily::Integer, direction);
}

int CDorvoListCtrl::CompareFloat(const QString& a, const QString& b, int direction) {
    return compareTexts(a, b, SortFamily::Float, direction);
}

int CDorvoListCtrl::CompareDate(const QString& a, const QString& b, int direction) {
    return compareTexts(a, b, SortFamily::Date, direction);
}

int CDorvoListCtrl::CompareDateTime(const QString& a, const QString& b, int direction) {
    return compareTexts(a, b, SortFamily::DateTime, direction);
}

int CDorvoListCtrl::CompareTime(const QString& a, const QString& b, int direction) {
    return compareTexts(a, b, SortFamily::Time, direction);
}

LPARAM CDorvoListCtrl::MakeSortParam(int column, int type, int direction) {
    // One byte for each part: column 3, type 6 and direction 2 give 0x20603. Only values from 0 to
    // 255 come back unchanged from Compare.
    return static_cast<LPARAM>((column & 0xFF) | ((type & 0xFF) << 8) | ((direction & 0xFF) << 16));
}

int CDorvoListCtrl::Compare(LPARAM item1, LPARAM item2, LPARAM sortParam) {
    const int column = static_cast<int>(sortParam & 0xFF);
    const int type = static_cast<int>((sortParam >> 8) & 0xFF);
    const int direction = static_cast<int>((sortParam >> 16) & 0xFF);
    // The items are addresses of row records. A null item, a missing cell and a cell without text
    // all compare as empty.
    auto textOf = [column](LPARAM item) -> const QString& {
        const auto* info = reinterpret_cast<const CItemInfo*>(item);
        const CCellInfo* cell = info ? info->GetCell(column) : nullptr;
        return cell && !cell->m_text.isNull() ? cell->m_text : emptyText();
    };
    return compareTexts(textOf(item1), textOf(item2), familyOf(type), direction);
}

COLORREF CDorvoListCtrl::GetSortColumnColor(const QPaintDevice* device, COLORREF colour) {
    // Displays with 256 colours or fewer keep the plain colour.
    if (device && device->depth() < 9)
        return colour;
    // Very light colours are darkened, since they have no room to get lighter: white 0xFFFFFF
    // becomes 0xF7F7F7.
    if (static_cast<qint32>(colour) < 0 || colour > 0xF0F0F0)
        return colour - 0x080808;
    // Other colours get about a tenth lighter in each channel: 200 becomes 220 and 231 becomes
    // 254. From 232 on the channel is set to 255, as the sum would leave the range of a byte.
    auto tint = [](int c) { return c < 232 ? c + c / 10 : 255; };
    return RGB(tint(GetRValue(colour)), tint(GetGValue(colour)), tint(GetBValue(colour)));
}

// --- Saved layout ---------------------------------------------------------------------------

BOOL CDorvoListCtrl::VerifyOrderArray(const int* order, int n) {
    if (n < 1)
        return TRUE;
    // Every position from 0 to n - 1 must occur exactly once: {2, 0, 1} passes, {0, 0, 2} does
    // not. The range is tested first, so the marks are never read outside the vector.
    std::vector<char> seen(n, 0);
    for (int i = 0; i < n; ++i) {
        if (order[i] < 0 || order[i] >= n || seen[order[i]])
            return FALSE;
        seen[order[i]] = 1;
    }
    return TRUE;
}

BOOL CDorvoListCtrl::SaveState() {
    if (m_registryKey.isEmpty() || !m_header)
        return FALSE;
    const int n = m_header->count();
    // Without columns there is nothing to store, and an earlier saved layout is left alone.
    if (n == 0)
        return TRUE;
    std::vector<int> widths(n);
    std::vector<int> visible(n);
    m_header->GetItemWidths(n, widths.data());
    m_header->GetVisibleArray(n, visible.data());
    // One write of the user's file for the whole state (each value alone wrote it again).
    const bool ok = CRegistry::WriteValues(
        HKEY_CURRENT_USER, m_registryKey,
        {{QStringLiteral("ColumnsCount"), static_cast<DWORD>(n)},
         {QStringLiteral("ColumnsOrder"), packInts(m_header->GetColumnOrder())},
         {QStringLiteral("ColumnsWidth"), packInts(widths)},
         {QStringLiteral("ColumnsVisible"), packInts(visible)},
         {QStringLiteral("ColumnSorted"), static_cast<DWORD>(GetSortedColumn())},
         {QStringLiteral("ColumnSortType"), static_cast<DWORD>(GetSortType())}});
    return ok ? TRUE : FALSE;
}

BOOL CDorvoListCtrl::RestoreState() {
    if (m_registryKey.isEmpty() || !m_header)
        return FALSE;
    // The state's values read together: the user's settings file is read once.
    const CRegistry::Values state = CRegistry::ReadValues(HKEY_CURRENT_USER, m_registryKey);
    if (state.IsEmpty())
        return FALSE;
    const int n = m_header->count();
    DWORD stored = 0;
    // A missing count becomes -1, which no header has, so such a state is refused like one saved
    // with another number of columns.
    const qint64 count =
        state.DWord(QStringLiteral("ColumnsCount"), stored) ? static_cast<qint64>(static_cast<qint32>(stored)) : -1;
    if (count != n)
        return FALSE;
    // An array of another length than 4 x n bytes is skipped.
    auto readArray = [&](const char* name, std::vector<int>* values) {
        QByteArray bytes;
        if (!state.Binary(QLatin1String(name), bytes) || bytes.size() != qsizetype(n) * 4)
            return false;
        *values = unpackInts(bytes);
        return true;
    };
    std::vector<int> values;
    if (readArray("ColumnsOrder", &values) && VerifyOrderArray(values.data(), n))
        m_header->SetColumnOrder(n, values.data());
    // Hiding a column sets its width to 0 and puts it behind the visible ones, so the visible
    // flags come after the order and the widths.
    if (readArray("ColumnsWidth", &values))
        m_header->SetItemWidths(n, values.data());
    if (readArray("ColumnsVisible", &values))
        m_header->SetVisibleArray(n, values.data());
    DWORD sorted = 0;
    DWORD type = 0;
    // "No sorted column" was stored as -1 in an unsigned value and becomes -1 again by the cast.
    // Only the header's mark is restored; sorting the rows is left to the caller.
    const int column = state.DWord(QStringLiteral("ColumnSorted"), sorted) ? static_cast<int>(sorted) : -1;
    const int direction = state.DWord(QStringLiteral("ColumnSortType"), type) ? static_cast<int>(type) : -1;
    SetSortedColumn(column, direction);
    return TRUE;
}

// --- Reading rows from the database ---------------------------------------------------------

void CDorvoListCtrl::ReadRows(CDatabase& database, const QString& sql, const QVariantList& values,
                              const CListRowReader::Writer& write, int orderColumn, int orderDirection) {
    startReading(orderColumn, orderDirection);
    m_reader->Start(database, sql, values, FirstScreenRows(), write);
}

void CDorvoListCtrl::ReadRows(CDatabase& database, const CListRowReader::Step& step,
                              const std::function<void()>& close, int orderColumn, int orderDirection) {
    startReading(orderColumn, orderDirection);
    m_reader->Start(step, close, !database.InDriverTransaction(), FirstScreenRows());
}

void CDorvoListCtrl::startReading(int orderColumn, int orderDirection) {
    // A list has one read at a time. The old one ends before the new order is noted, since
    // stopping also clears the waiting sort.
    StopReading();
    // The reader and its connections are made once and used again for later reads.
    if (!m_reader) {
        m_reader = new CListRowReader(this);
        m_reader->SetAfterWriting([this] {
            m_model->AnnounceRows();
            // The rows written since the last call, so that the freeing below keeps pace with the
            // reading.
            const int written = GetItemCount() - m_rowsAnnounced;
            m_rowsAnnounced = GetItemCount();
            // Two old records go for each new row: 100,000 discarded ones are gone after 50,000
            // rows read, without one long pause.
            if (written > 0 && !m_discarded.empty())
                freeDiscarded(2 * size_t(written));
        });
        connect(m_reader, &CListRowReader::Ended, this, [this] { readEnded(); });
    }
    m_readOrderColumn = orderColumn;
    m_readOrderDirection = orderDirection;
    // Counting starts from the rows already present, because a read may add to a filled list.
    m_rowsAnnounced = GetItemCount();
}

bool CDorvoListCtrl::EnsureAllRows() {
    if (!IsReading())
        return true;
    WaitCursor wait;
    // False when reading to the end failed. The rows read until then stay in the list, and the
    // caller decides whether they are enough.
    return CExceptionReport::Guard(this, [this] { m_reader->Finish(); });
}

void CDorvoListCtrl::StopReading() {
    if (m_reader)
        m_reader->Stop();
    // A stopped read never reaches its last row, so the waiting sort and the WhenAllRows calls are
    // dropped without being run.
    m_sortWhenRead = false;
    m_whenAllRows.clear();
    // What a stopped read did not free goes from the event loop.
    if (!m_discarded.empty() && m_discardTimer)
        m_discardTimer->start();
}

void CDorvoListCtrl::WhenAllRows(const std::function<void()>& fn) {
    // Without a read under way the function runs before this call returns; otherwise readEnded
    // runs it.
    if (IsReading())
        m_whenAllRows.push_back(fn);
    else
        fn();
}

int CDorvoListCtrl::FirstScreenRows() const {
    // At least 1, since the height is a divisor below.
    const int rowHeight = std::max(1, GetRowHeight());
    const int height = viewport()->height();
    // A list not laid out yet: a generous screen.
    const int rows = height > 50 && isVisible() ? height / rowHeight + 2 : 60;
    // A visible view 600 high with rows of 19 asks for 600 / 19 + 2 = 33 rows; a very low one
    // still asks for 20.
    return std::max(rows, 20);
}

void CDorvoListCtrl::readEnded() {
    // Whatever the portions freed along the way left over goes now.
    freeDiscarded();
    if (m_sortWhenRead) {
        // The sort that waited for the last row, by the list's own rule now.
        m_sortWhenRead = false;
        const int column = m_sortWhenReadColumn;
        // The column's type is looked up only now, so a change made during the read counts.
        if (GetItemCount() > 1)
            applySort(column, CheckColumnOverflow(column) ? GetColumnType(column) : 0,
                      m_sortWhenReadDirection);
        viewport()->update();
    }
    std::vector<std::function<void()>> pending;
    // The calls are taken out of the member first. One that registers another function or starts a
    // new read then does not alter the vector being walked through.
    pending.swap(m_whenAllRows);
    for (const auto& fn : pending)
        CExceptionReport::Guard(this, fn);
    // Comes last, when the rows are sorted and the waiting functions have run.
    emit AllRowsRead();
}

// --- Printing -------------------------------------------------------------------------------

void CDorvoListCtrl::Print(int showDialog) {
    WaitCursor wait;
    // If the rows cannot all be read, nothing is printed rather than a part of the list.
    if (!EnsureAllRows())
        return;
    CListCtrlPrintJob job(this, showDialog == 0);
    job.Print();
}

bool CDorvoListCtrl::Print(QPrinter& printer) {
    WaitCursor wait;
    // The result tells a failed read from a finished job; both return false only when printing did
    // not succeed.
    if (!EnsureAllRows())
        return false;
    CListCtrlPrintJob job(this, true);
    return job.Print(printer);
}

int CDorvoListCtrl::ComboBoxCalcHorzExtent(QComboBox* combo) {
    if (!combo)
        return -1;
    if (combo->count() == 0)
        return 0;
    // The widest entry in the combo box's own font, plus 6 pixels. A missing box gives -1 and an
    // empty one 0.
    const QFontMetrics fm(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    return widest + 6;
}
