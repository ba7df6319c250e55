/*
 * Holds the planning grid in memory and answers the view's requests for texts, colours and marks.
 * Reimposta fixes the columns first, because each site row is then created with one cell for each
 * period, and SetCella fills those cells. Two hashes, filled together with the lists, turn a date
 * into a column and a site id into a row. A bulk load between IniziaCaricamento and
 * FineCaricamento is announced to the views as one reset, so the single-change signals are held
 * back meanwhile. Reimposta has its own reset pair and belongs before that bracket.
 */
#include "advertising/planning/CPianificazioneGrigliaModel.h"

#include <QBrush>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace {

// The photo mark: a small framed picture.
const QPixmap& Fotografia() {
    // Painted once, on first use. A QPixmap needs the GUI application to exist, which a
    // namespace-level object could not count on.
    static const QPixmap mark = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setPen(QColor(0, 0, 0));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(1, 3, 13, 10);
        painter.setBrush(QColor(0, 128, 255));
        painter.drawEllipse(4, 6, 4, 4);
        painter.setBrush(QColor(0, 160, 0));
        painter.drawPolygon(QPolygon({QPoint(2, 12), QPoint(8, 8), QPoint(13, 12)}));
        return p;
    }();
    return mark;
}

// GetCella returns a reference, so a position outside the grid needs a lasting object to refer to.
const CPianificazioneGrigliaModel::Cella kVuota;

} // namespace

CPianificazioneGrigliaModel::CPianificazioneGrigliaModel(QObject* parent) : QAbstractTableModel(parent) {}

CPianificazioneGrigliaModel::~CPianificazioneGrigliaModel() = default;

QColor CPianificazioneGrigliaModel::Sfondo(long stato) {
    switch (stato) {
    case Occupata:
        return QColor(255, 0, 0);
    case Opzionata:
        return QColor(255, 217, 6);
    case Bloccata:
        return QColor(158, 158, 158);
    default:
        return QColor(0, 255, 0);
    }
}

QColor CPianificazioneGrigliaModel::Testo(long stato) {
    return stato == Occupata ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

// The result has two lines even when a name is missing: an empty first and "Bar" as second give "
// --------", a line break and "Bar".
QString CPianificazioneGrigliaModel::ComponiTestoCella(const QString& primo, const QString& secondo) {
    const QString vuoto = QStringLiteral(" --------");
    return (primo.isEmpty() ? vuoto : primo) + QLatin1Char('\n') + (secondo.isEmpty() ? vuoto : secondo);
}

void CPianificazioneGrigliaModel::Reimposta(const QList<QDate>& periodi) {
    beginResetModel();
    m_periodi = periodi;
    m_colonne.clear();
    // Column 0 belongs to the sites, so the period at index 0 is column 1.
    for (int i = 0; i < periodi.size(); ++i)
        m_colonne.insert(periodi[i], i + 1);
    // The old rows must go too, since their cells were sized for the previous periods.
    m_impianti.clear();
    m_righe.clear();
    endResetModel();
}

// Opens a reset that FineCaricamento must close; until then views must not rely on the model's
// contents.
void CPianificazioneGrigliaModel::IniziaCaricamento() {
    beginResetModel();
    m_caricamento = true;
}

void CPianificazioneGrigliaModel::FineCaricamento() {
    m_caricamento = false;
    endResetModel();
}

// Rows are only ever appended, so an index stored in the hash stays right until Reimposta. If an
// id is added twice, the hash points to the later row.
int CPianificazioneGrigliaModel::AggiungiImpianto(long id, const QString& testo) {
    const int row = int(m_impianti.size());
    if (!m_caricamento)
        beginInsertRows(QModelIndex(), row, row);
    Riga riga;
    riga.id = id;
    riga.testo = testo;
    riga.celle.resize(m_periodi.size());
    m_impianti.push_back(std::move(riga));
    m_righe.insert(id, row);
    if (!m_caricamento)
        endInsertRows();
    return row;
}

QDate CPianificazioneGrigliaModel::Periodo(int column) const {
    return column >= 1 && column <= m_periodi.size() ? m_periodi[column - 1] : QDate();
}

// The reference points into the model's own storage, so it should not be kept across
// AggiungiImpianto or Reimposta.
const CPianificazioneGrigliaModel::Cella& CPianificazioneGrigliaModel::GetCella(int row, int column) const {
    if (row < 0 || row >= m_impianti.size() || column < 1 || column > m_periodi.size())
        return kVuota;
    return m_impianti[row].celle[column - 1];
}

void CPianificazioneGrigliaModel::SetCella(int row, int column, const Cella& cella) {
    if (row < 0 || row >= m_impianti.size() || column < 1 || column > m_periodi.size())
        return;
    m_impianti[row].celle[column - 1] = cella;
    // During a load the closing reset makes the views read everything again.
    if (!m_caricamento)
        emit dataChanged(index(row, column), index(row, column));
}

// Changes a copy and stores it through SetCella, which keeps the range check and the signal in one
// place. Outside the grid, the copy of the empty cell is simply dropped.
void CPianificazioneGrigliaModel::SetFoto(int row, int column, bool foto) {
    Cella cella = GetCella(row, column);
    cella.foto = foto;
    SetCella(row, column, cella);
}

int CPianificazioneGrigliaModel::rowCount(const QModelIndex& parent) const {
    // Cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_impianti.size());
}

int CPianificazioneGrigliaModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_periodi.size()) + 1;
}

QVariant CPianificazioneGrigliaModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_impianti.size())
        return {};
    const Riga& riga = m_impianti[index.row()];
    // Answered before the column is looked at, so the site id is available from column 0 as well
    // as from the plan cells.
    if (role == RuoloImpianto)
        return qlonglong(riga.id);
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return riga.testo;
        return {};
    }
    const Cella& cella = GetCella(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cella.testo;
    case Qt::BackgroundRole:
        return QBrush(Sfondo(cella.stato));
    case Qt::ForegroundRole:
        return QBrush(Testo(cella.stato));
    case Qt::DecorationRole:
        return cella.foto ? QVariant(Fotografia()) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case RuoloPianificazione:
        return qlonglong(cella.pianificazione);
    case RuoloStato:
        return qlonglong(cella.stato);
    case RuoloFoto:
        return cella.foto;
    default:
        return {};
    }
}

QVariant CPianificazioneGrigliaModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Column 0 has no period: its header text is empty and its start date invalid.
    const QDate inizio = Periodo(section);
    if (role == Qt::DisplayRole)
        return inizio.isValid() ? inizio.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (role == RuoloInizio)
        return inizio;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}
