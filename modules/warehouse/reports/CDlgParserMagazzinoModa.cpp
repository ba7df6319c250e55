/*
 * Extends the stock filter with season, line and fabric, each a combo beside a button that opens
 * the full list. The chosen keys live in three strings, which survive a reload of the combos:
 * Carica refills a combo, Seleziona shows the stored key in it, and Memorizza copies the selection
 * back. The overrides call the stock filter first and then handle bits 19 to 21. An empty key
 * means no restriction.
 */
#include "warehouse/reports/CDlgParserMagazzinoModa.h"

#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "warehouse/fashion/CDlgListaLinee.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaTessuti.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

IMPLEMENT_DYNCREATE(CDlgParserMagazzinoModa, CDlgParserMagazzino1)

namespace parser_magazzino_moda {

// Labels of the first entry of each combo. Carica gives that entry an empty key, and the code
// tests the key and not the text.
const QString kStagioni = QStringLiteral("* Tutti le stagioni *");
const QString kLinee = QStringLiteral("* Tutte le linee *");
const QString kTessuti = QStringLiteral("* Tutti i tessuti *");

} // namespace parser_magazzino_moda

// The base constructor has already built the form, so the three rows are added beneath its own.
CDlgParserMagazzinoModa::CDlgParserMagazzinoModa(QWidget* parent, CDatabase* database)
    : CDlgParserMagazzino1(8140, parent, database), m_comboStagione(new QComboBox(this)),
      m_comboLinea(new QComboBox(this)), m_comboTessuto(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Magazzino moda"));
    const struct {
        const char* label;
        QComboBox* combo;
        // Holds the address of the button member, because the button does not exist yet when the
        // table is built; the loop creates it and stores it through this pointer. The clicked
        // connections must therefore stay below the loop.
        QPushButton** button;
    } righe[] = {
        {"Stagione", m_comboStagione, &m_buttonStagione},
        {"Linea", m_comboLinea, &m_buttonLinea},
        {"Tessuto", m_comboTessuto, &m_buttonTessuto},
    };
    for (const auto& r : righe) {
        auto* row = new QHBoxLayout;
        row->addWidget(r.combo, 1);
        *r.button = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, row);
        // Both controls stay off until OnEventPreLoad reads the mask bit of their row.
        r.combo->setEnabled(false);
        (*r.button)->setEnabled(false);
        Form()->addRow(QString::fromLatin1(r.label), row);
    }
    // A user's choice goes into the key at once, so a later reload of the combo can restore it.
    connect(m_comboStagione, qOverload<int>(&QComboBox::activated), this,
            [this] { Memorizza(m_comboStagione, m_strStagione); });
    connect(m_comboLinea, qOverload<int>(&QComboBox::activated), this, [this] { Memorizza(m_comboLinea, m_strLinea); });
    connect(m_comboTessuto, qOverload<int>(&QComboBox::activated), this,
            [this] { Memorizza(m_comboTessuto, m_strTessuto); });
    connect(m_buttonStagione, &QPushButton::clicked, this, [this] { OnScegliStagione(); });
    connect(m_buttonLinea, &QPushButton::clicked, this, [this] { OnScegliLinea(); });
    connect(m_buttonTessuto, &QPushButton::clicked, this, [this] { OnScegliTessuto(); });
}

CDlgParserMagazzinoModa::~CDlgParserMagazzinoModa() = default;

// The "all" entry is added before the query, so the combo has a usable first item even if the
// database fails; rows read before an error stay in the list. The table name is joined into the
// text because a marker cannot stand for a table, and the callers pass fixed names.
void CDlgParserMagazzinoModa::Carica(QComboBox* combo, const char* tabella, const QString& primo) {
    combo->clear();
    combo->addItem(primo, QString());
    try {
        CODBCRecordset set(GetDatabase());
        // The ID as second sort key keeps rows with equal descriptions in a steady order.
        const QByteArray sql = QByteArray("SELECT ID, DESCRIZIONE FROM ") + tabella + " ORDER BY DESCRIZIONE, ID";
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext())
            combo->addItem(set.GetString("DESCRIZIONE"), set.GetString("ID"));
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CDlgParserMagazzinoModa::CaricaTutte() {
    using namespace parser_magazzino_moda;
    Carica(m_comboStagione, "STAGIONE", kStagioni);
    Carica(m_comboLinea, "LINEA", kLinee);
    Carica(m_comboTessuto, "TESSUTO", kTessuti);
}

void CDlgParserMagazzinoModa::Memorizza(const QComboBox* combo, QString& key) {
    // The index is -1 when nothing is selected. The "all" entry is index 0 and does pass, so
    // choosing it empties the key.
    if (combo->currentIndex() >= 0)
        key = combo->currentData().toString();
}

// A key that is not in the list, such as one of a deleted row, shows the first entry. The string
// itself is left alone here, but the next Memorizza replaces it with that entry's empty key.
void CDlgParserMagazzinoModa::Seleziona(QComboBox* combo, const QString& key) {
    const int index = combo->findData(key);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// The stock filter is prepared first, then the three rows are enabled and coloured by their bits.
// The lists are loaded even for disabled combos.
bool CDlgParserMagazzinoModa::OnEventPreLoad() {
    CDlgParserMagazzino1::OnEventPreLoad();
    m_comboStagione->setEnabled(ParserHasEnabled(19));
    m_buttonStagione->setEnabled(ParserHasEnabled(19));
    m_comboLinea->setEnabled(ParserHasEnabled(20));
    m_buttonLinea->setEnabled(ParserHasEnabled(20));
    m_comboTessuto->setEnabled(ParserHasEnabled(21));
    m_buttonTessuto->setEnabled(ParserHasEnabled(21));
    ColoraCampoPerBit(m_comboStagione, 19);
    ColoraCampoPerBit(m_comboLinea, 20);
    ColoraCampoPerBit(m_comboTessuto, 21);
    CaricaTutte();
    return true;
}

// Runs after the lists are filled and shows the stored keys; on first use they are empty and the
// "all" entries appear.
bool CDlgParserMagazzinoModa::OnEventPostLoad() {
    CDlgParserMagazzino1::OnEventPostLoad();
    Seleziona(m_comboStagione, m_strStagione);
    Seleziona(m_comboLinea, m_strLinea);
    Seleziona(m_comboTessuto, m_strTessuto);
    return true;
}

// Opens the seasons for selection. A cancelled dialog keeps the old key, but the combo is reloaded
// in both cases. Reloading clears the selection, so Seleziona has to follow it. Line and fabric
// work the same way.
void CDlgParserMagazzinoModa::OnScegliStagione() {
    CDlgListaStagioni lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK)
        m_strStagione = lista.GetId();
    Carica(m_comboStagione, "STAGIONE", parser_magazzino_moda::kStagioni);
    Seleziona(m_comboStagione, m_strStagione);
}

void CDlgParserMagazzinoModa::OnScegliLinea() {
    CDlgListaLinee lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK)
        m_strLinea = lista.GetId();
    Carica(m_comboLinea, "LINEA", parser_magazzino_moda::kLinee);
    Seleziona(m_comboLinea, m_strLinea);
}

void CDlgParserMagazzinoModa::OnScegliTessuto() {
    CDlgListaTessuti lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK)
        m_strTessuto = lista.GetId();
    Carica(m_comboTessuto, "TESSUTO", parser_magazzino_moda::kTessuti);
    Seleziona(m_comboTessuto, m_strTessuto);
}

// The stock checks come first, so their message is shown before any of these. The keys are then
// refreshed from the combos, since the table below refers to the strings.
bool CDlgParserMagazzinoModa::CheckMandatoryFields() {
    if (!CDlgParserMagazzino1::CheckMandatoryFields())
        return false;
    Memorizza(m_comboStagione, m_strStagione);
    Memorizza(m_comboLinea, m_strLinea);
    Memorizza(m_comboTessuto, m_strTessuto);
    const struct {
        unsigned long bit;
        // A reference to the member string, not a copy, so it sees the key just stored.
        const QString& key;
        QComboBox* combo;
        const char* message;
    } scelte[] = {
        {19, m_strStagione, m_comboStagione, "Selezionare la stagione"},
        {20, m_strLinea, m_comboLinea, "Selezionare la linea"},
        {21, m_strTessuto, m_comboTessuto, "Selezionare il tessuto"},
    };
    for (const auto& s : scelte) {
        // The "all" entry has an empty key and so does not satisfy a mandatory bit. The first
        // missing choice gets the message and the focus, its list is opened, and the confirmation
        // ends there.
        if (ParserHasMandatory(s.bit) && s.key.isEmpty()) {
            AfxMessageBox(QString::fromUtf8(s.message), MB_ICONINFORMATION);
            s.combo->setFocus();
            s.combo->showPopup();
            return false;
        }
    }
    return true;
}

// The base call must come first: it writes the company fragment that has no leading AND, and these
// fragments are appended behind it.
bool CDlgParserMagazzinoModa::OnEventOK() {
    if (!CDlgParserMagazzino1::OnEventOK())
        return false;
    Memorizza(m_comboStagione, m_strStagione);
    Memorizza(m_comboLinea, m_strLinea);
    Memorizza(m_comboTessuto, m_strTessuto);
    // A condition needs both the bit and a key. Season "E1" gives ID_STAGIONE = ? with "E1" for
    // the marker; an empty key adds nothing.
    if (ParserHasEnabled(19) && !m_strStagione.isEmpty())
        AddConditionText(QStringLiteral("id_stagione"), m_strStagione, QStringLiteral(" AND ( ID_STAGIONE = ? ) "));
    if (ParserHasEnabled(20) && !m_strLinea.isEmpty())
        AddConditionText(QStringLiteral("id_linea"), m_strLinea, QStringLiteral(" AND ( ID_LINEA = ? ) "));
    if (ParserHasEnabled(21) && !m_strTessuto.isEmpty())
        AddConditionText(QStringLiteral("id_tessuto"), m_strTessuto, QStringLiteral(" AND ( ID_TESSUTO = ? ) "));
    return true;
}
