/*
 * Supplies the schedule windows with shared pieces: text for amounts and dates, guarded buttons
 * and double clicks, page layout, field colours and small database lookups. Handlers given to
 * Pagina and DoppioClic run through CExceptionReport with a widget as owner. The functions keep no
 * state between calls, and the widgets they create belong to the Qt parent passed in.
 */
#include "warehouse/payments/schedules/ScadenzarioUi.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CIconTable.h"
#include "platform/widgets/CDialogItem.h"

#include "platform/CDatabase.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "warehouse/CScadenzarioCompletoSet.h"

#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

namespace ScadenzarioUi {

namespace {
// Event filter that turns a double click into one of two actions, chosen by mouse button; other
// events pass through untouched.
class CDoppioClic : public QObject {
public:
    CDoppioClic(QObject* parent, QWidget* owner, std::function<void()> sinistro, std::function<void()> destro)
        : QObject(parent), m_owner(owner), m_sinistro(std::move(sinistro)), m_destro(std::move(destro)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::function<void()>& azione = mouse->button() == Qt::RightButton ? m_destro : m_sinistro;
        // A middle or side button has been paired with the left action just above, so this test
        // has to come before the action is run.
        if (mouse->button() != Qt::RightButton && mouse->button() != Qt::LeftButton)
            return false;
        QWidget* owner = m_owner;
        CExceptionReport::Guard(owner, [&] { azione(); });
        // Consumes the double click, so the list's own handling of it, such as starting an edit,
        // does not follow.
        return true;
    }

private:
    QWidget* m_owner;
    std::function<void()> m_sinistro;
    std::function<void()> m_destro;
};
} // namespace

void DoppioClic(QAbstractItemView* list, QWidget* owner, std::function<void()> sinistro, std::function<void()> destro) {
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss them. The filter is a child of the list and is deleted with it.
    list->viewport()->installEventFilter(new CDoppioClic(list, owner, std::move(sinistro), std::move(destro)));
}

QString TestoCella(const Decimal& value, int precision) {
    return RoundHalfAway(value, precision).ToString2(127, false);
}

QString TestoMessaggio(const Decimal& value) {
    return value.ToString2(-1, true);
}

// Zero padding keeps the width fixed: day 5, month 3, year 2024 gives "05/03/2024".
QString TestoData(const TIMESTAMP_STRUCT& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

bool RileggiScadenzario(CDatabase* database, long id, const std::function<void(CScadenzarioCompletoSet&)>& riga) {
    CScadenzarioCompletoSet rs(database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(id)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    const bool trovato = !rs.IsEOF();
    // The callback runs while the recordset is open, and the recordset ends with this function, so
    // the callback must copy what it needs and not keep the reference.
    if (trovato)
        riga(rs);
    rs.Close();
    return trovato;
}

QString TestoData(const COleDateTime& date) {
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    return CDomainClass::From_COleDateTime_To_StringDate(date);
}

QPushButton* Bottone(QWidget* parent, int id, const QString& text, unsigned icon, const QString& tip) {
    auto* b = new QPushButton(CIconTable::GetIcon(icon), text, parent);
    CDialogItem::SetID(b, id);
    b->setIconSize(QSize(16, 16));
    b->setFlat(false);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
    // trigger a command by accident.
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

// The buttons in `comandi` must already exist, while the total and the list are created here and
// handed back through the reference parameters. The page owns both, so callers must not delete
// them.
QVBoxLayout* Pagina(QWidget* pagina, const QList<Comando>& comandi, int idTotale, CDecimalCurrencyEdit*& totale,
                    int idLista, CDorvoListCtrl*& lista) {
    totale = new CDecimalCurrencyEdit(pagina);
    totale->setReadOnly(true);
    CDialogItem::SetID(totale, idTotale);
    lista = new CDorvoListCtrl(pagina);
    CDialogItem::SetID(lista, idLista);
    auto* layout = new QVBoxLayout(pagina);
    auto* riga = new QHBoxLayout;
    for (const Comando& c : comandi) {
        riga->addWidget(c.bottone);
        // The page is the connection's context object, so the handler is disconnected when the
        // page is destroyed.
        QObject::connect(c.bottone, &QPushButton::clicked, pagina, CExceptionReport::Guarded(pagina, c.azione));
    }
    riga->addStretch(1);
    riga->addWidget(totale);
    layout->addLayout(riga);
    layout->addWidget(lista, 1);
    return layout;
}

bool Scelta(QPushButton* bottone, int row) {
    // The disabled check comes first, so a command that is off stays silent instead of asking for
    // a selection. Row 0 is a valid choice; only negative rows count as none.
    if (!bottone->isEnabled())
        return false;
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void Premi(QPushButton* bottone) {
    if (bottone->isEnabled())
        bottone->click();
}

void Colora(QWidget* widget, Colore colore) {
    QColor c;
    switch (colore) {
    case Colore::SelezioneObbligatoria:
        c = QColor(235, 231, 254);
        break;
    case Colore::EditObbligatorio:
        c = QColor(255, 255, 255);
        break;
    case Colore::EditFacoltativo:
        c = QColor(193, 253, 157);
        break;
    case Colore::SelezioneFacoltativa:
        c = QColor(230, 247, 179);
        break;
    }
    // Starts from the widget's current palette and replaces just the Base role, leaving text and
    // selection colours alone.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, c);
    widget->setPalette(palette);
}


// Widens each key to a type QVariant can hold, keeping order and duplicates, so the values line up
// with the markers of a query; an empty list gives an empty result.
QVariantList Valori(const QList<long>& keys) {
    QVariantList out;
    for (long k : keys)
        out << qlonglong(k);
    return out;
}

int ModuloDocumento(CDatabase* database, long idDocumento) {
    // without a module (or when it cannot be read) the document is the warehouse's
    try {
        // The ORDER BY makes the choice repeatable: a causal linked to modules 21 and 23 yields 21
        // each time.
        const QVariant modulo = CSqlStatement::Scalar(
            database,
            QStringLiteral("SELECT FIRST 1 M.ID_MODULO FROM DOCUMENTO D JOIN CAUSALE_MODULO M ON M.ID_CAUSALE = "
                           "D.ID_CAUSALE WHERE D.ID = ? ORDER BY M.ID_MODULO"),
            {qlonglong(idDocumento)});
        if (modulo.isValid())
            return modulo.toInt();
    } catch (const CDBException&) {
    }
    return 19;
}

} // namespace ScadenzarioUi
