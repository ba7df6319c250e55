/*
 * Adds season, line and fabric filters to the quick-edit article list and can write one of those
 * values into the selected articles. The constructor builds the three filter rows from one
 * constant table, and OnEventPreLoad fills their combos. A filter's current value is the
 * remembered key in m_chiave, not the combo itself: Memorizza copies combo to key and Seleziona
 * copies key to combo. AvviaRicerca turns the keys and the inherited filters into a parameterised
 * condition and loads the rows through CArticoloModaCompletoSet.
 */
#include "warehouse/articles/CDlgListaArticoliModa2.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CStringTable.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CArticoloModaCompletoSet.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"
#include "warehouse/fashion/CDlgListaLinee.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaTessuti.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNCREATE(CDlgListaArticoliModa2, CDlgListaArticoli2)

namespace lista_articoli_moda2 {

// What sets one attribute apart from the others: its label, lookup table, key column, control ids,
// tooltips and question. The methods take an EAttributo and read the rest from here, so they need
// no branch per attribute except in ScegliAttributo, where the dialog type differs.
struct SAttributo {
    const char* etichetta;
    const char* tabella;
    const char* colonna;
    int combo, seleziona, ricarica, assegna;
    const char *suggSeleziona, *suggRicarica, *suggAssegna;
    const char* domanda; // %1 the description, %2 the code
};

// Indexed by EAttributo, so the rows must stay in the order of that enum: eLinea is 1 and must
// find LINEA and ID_LINEA at index 1. The table and column names go straight into SQL text, where
// a parameter cannot stand, so they have to remain constants.
const SAttributo kAttributi[] = {
    {"Stagione", "STAGIONE", "ID_STAGIONE", 8811, 9872, 9873, 9874, "Seleziona la stagione dalla lista",
     "Ricarica il combo delle stagioni", "Imposta una stagione agli elementi selezionati",
     "Impostare la stagione %1 (%2) agli articoli selezionati?"},
    {"Linea", "LINEA", "ID_LINEA", 9875, 9876, 9877, 9878, "Seleziona la linea dalla lista",
     "Ricarica il combo delle linee", "Imposta una linea agli elementi selezionati",
     "Impostare la linea %1 (%2) agli articoli selezionati?"},
    {"Tessuto", "TESSUTO", "ID_TESSUTO", 9879, 9880, 9881, 9882, "Seleziona il tessuto dalla lista",
     "Ricarica il combo dei tessuti", "Imposta un tessuto agli elementi selezionati",
     "Impostare il tessuto %1 (%2) agli articoli selezionati?"},
};

constexpr UINT kNessunArticolo = CDorvoListDialogCore::IDS_SELECT_ROWS_FOR_BULK;

// Runs the attribute's list dialog to choose one row; false when nothing was chosen.
template <class Lista> bool scegli(QWidget* parent, CDatabase* db, QString& codice, QString& descrizione) {
    Lista lista(parent, db);
    // The operation is set before DoModal so that the list already opens for choosing a row.
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK)
        return false;
    // Both outputs are written after IDOK alone; a cancelled dialog leaves the caller's strings as
    // they were.
    codice = lista.GetId();
    descrizione = lista.GetDescrizione();
    return true;
}

} // namespace lista_articoli_moda2

CDlgListaArticoliModa2::CDlgListaArticoliModa2(QWidget* parent, CDatabase* database)
    : CDlgListaArticoli2(parent, database) {
    using lista_articoli_moda2::kAttributi;
    // The base constructor has already filled part of the grid, so the new rows start at its row
    // count. The attribute index and the grid row then advance together.
    int r = m_grigliaFiltri->rowCount();
    for (int a = 0; a < eNumAttributi; ++a, ++r) {
        const auto& attr = kAttributi[a];
        // A constant copy for the lambdas below, which capture it by value; they run long after
        // the loop has ended.
        const auto attributo = static_cast<EAttributo>(a);
        m_combo[a] = new CExtComboBox(this);
        CDialogItem::SetID(m_combo[a], attr.combo);
        m_combo[a]->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(230, 247, 179); }"));
        m_grigliaFiltri->addWidget(new QLabel(QString::fromUtf8(attr.etichetta), this), r, 0);
        m_grigliaFiltri->addWidget(m_combo[a], r, 1);
        // The activated signal comes from a choice by the user, not from setCurrentIndex.
        // Refilling or reselecting in code therefore does not overwrite the remembered key.
        connect(m_combo[a], &QComboBox::activated, this, [this, attributo] { Memorizza(attributo); });
        const std::tuple<int, const char*, const char*, std::function<void()>> bottoni[] = {
            {attr.seleziona, "...", attr.suggSeleziona,
             [this, attributo] { OnSelezionaAttributo(attributo); }},
            {attr.ricarica, "R", attr.suggRicarica, [this, attributo] { OnRicaricaAttributo(attributo); }},
            {attr.assegna, "->", attr.suggAssegna, [this, attributo] { OnAssegnaAttributo(attributo); }},
        };
        // Columns 0 and 1 hold the label and the combo, so the three buttons take columns 2, 3 and
        // 4.
        int c = 2;
        for (const auto& [id, testo, suggerimento, azione] : bottoni) {
            auto* b = new QPushButton(QString::fromUtf8(testo), this);
            CDialogItem::SetID(b, id);
            b->setToolTip(QString::fromUtf8(suggerimento));
            // Inside a dialog a push button is auto-default unless told otherwise, and Enter could
            // then press one of these instead of the dialog's own default button.
            b->setAutoDefault(false);
            m_grigliaFiltri->addWidget(b, r, c++);
            connect(b, &QPushButton::clicked, this, azione);
        }
    }
}

CDlgListaArticoliModa2::~CDlgListaArticoliModa2() = default;

// The base prepares its own filters first, then the three combos are filled. Each one ends on the
// "all" item unless its query fails.
void CDlgListaArticoliModa2::OnEventPreLoad() {
    CDlgListaArticoli2::OnEventPreLoad();
    for (int a = 0; a < eNumAttributi; ++a)
        RiempiCombo(static_cast<EAttributo>(a));
}

void CDlgListaArticoliModa2::RiempiCombo(EAttributo attributo) {
    CExtComboBox* combo = m_combo[attributo];
    combo->clear();
    // The item for "all" carries an empty key, which AvviaRicerca reads as no condition on this
    // attribute.
    combo->addItem(STR_TUTTI, QString());
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE")
                        .arg(QLatin1String(lista_articoli_moda2::kAttributi[attributo].tabella)));
        q.Open();
        while (q.Next())
            combo->addItem(q.Value(1).toString(), q.Value(0).toString());
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        // With no current item Memorizza does nothing, so a failed load does not replace the
        // remembered key with the empty one.
        combo->setCurrentIndex(-1);
        return;
    }
    combo->setCurrentIndex(combo->FindStringExact(-1, STR_TUTTI));
}

// Copies the combo's choice into the key. An index of -1 means that nothing is chosen, for example
// after a failed load, and keeps the old key; the "all" item has a valid index and empties it.
void CDlgListaArticoliModa2::Memorizza(EAttributo attributo) {
    if (m_combo[attributo]->currentIndex() >= 0)
        m_chiave[attributo] = m_combo[attributo]->currentData().toString();
}

// Searches by the key stored with the item, not by its text, so two rows with the same description
// are still told apart. The first match wins.
void CDlgListaArticoliModa2::Seleziona(EAttributo attributo) {
    CExtComboBox* combo = m_combo[attributo];
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toString() == m_chiave[attributo]) {
            combo->setCurrentIndex(i);
            return;
        }
}

// The key is saved first because RiempiCombo clears the combo and returns it to "all". With key
// "A1" chosen, the refill shows "all" and Seleziona then moves back to "A1". If that row is gone
// the combo stays on "all", and the next Memorizza empties the key.
void CDlgListaArticoliModa2::OnRicaricaAttributo(EAttributo attributo) {
    Memorizza(attributo);
    RiempiCombo(attributo);
    Seleziona(attributo);
}

bool CDlgListaArticoliModa2::ScegliAttributo(EAttributo attributo, QString& codice, QString& descrizione) {
    using namespace lista_articoli_moda2;
    switch (attributo) {
    case eStagione:
        return scegli<CDlgListaStagioni>(this, GetDatabase(), codice, descrizione);
    case eLinea:
        return scegli<CDlgListaLinee>(this, GetDatabase(), codice, descrizione);
    default:
        return scegli<CDlgListaTessuti>(this, GetDatabase(), codice, descrizione);
    }
}

void CDlgListaArticoliModa2::OnSelezionaAttributo(EAttributo attributo) {
    using namespace lista_articoli_moda2;
    QString codice, descrizione;
    if (!ScegliAttributo(attributo, codice, descrizione))
        return;
    // The refill comes first so that a row added while the list dialog was open can be found. The
    // key must be set before Seleziona, which looks for it.
    RiempiCombo(attributo);
    m_chiave[attributo] = codice;
    Seleziona(attributo);
}

void CDlgListaArticoliModa2::OnAssegnaAttributo(EAttributo attributo) {
    using namespace lista_articoli_moda2;
    // Checked before the dialog opens, so the user is not asked to choose a value that has no
    // article to go to.
    if (GetListSelectedItem() < 0) {
        AfxMessageBox(CStringTable::Load(kNessunArticolo), MB_ICONEXCLAMATION);
        return;
    }
    QString codice, descrizione;
    if (!ScegliAttributo(attributo, codice, descrizione))
        return;
    // Passing both texts to one arg call replaces %1 and %2 in a single pass, so a percent sign
    // inside the description is not taken for a placeholder. No is the default button, since the
    // answer changes many rows at once.
    if (AfxMessageBox(QString::fromUtf8(kAttributi[attributo].domanda).arg(descrizione, codice),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const QList<int> righe = RigheSelezionate();
    QList<int> cambiate;
    // An article without a fashion row is skipped.
    if (!ScriviRighe(QStringLiteral("UPDATE ARTICOLO_MODA SET %1 = ? WHERE ID_ARTICOLO = ?")
                         .arg(QLatin1String(kAttributi[attributo].colonna)),
                     codice, righe, cambiate))
        return;
    // Brings the key in line with the combo before comparing. Filtering on "S1" and assigning "S2"
    // removes the changed rows from the list; an empty filter or the same value keeps them. The
    // removal runs from the end of cambiate: for rows 2 and 5, deleting 2 first would move the
    // other to 4. This relies on cambiate being in ascending order.
    Memorizza(attributo);
    // The rows written no longer match a filter on another value.
    if (!m_chiave[attributo].isEmpty() && m_chiave[attributo] != codice)
        for (int i = static_cast<int>(cambiate.size()) - 1; i >= 0; --i)
            m_List.DeleteItem(cambiate.at(i));
    AfxMessageBox(QStringLiteral("Modifica effettuata"), MB_ICONINFORMATION);
}

// Conditions and values are collected in parallel. The question marks are positional, so whatever
// adds a criterion must add its value at the same moment and in the same order.
void CDlgListaArticoliModa2::AvviaRicerca() {
    if (!UpdateData(TRUE))
        return;
    CWaitCursor wait;
    m_List.DeleteAllItems();
    QStringList criteri;
    QVariantList valori;
    // The type has a numeric key, and zero or a negative number means no filter. The
    // classifications below have text keys, where the empty string plays that part.
    if (m_beanTipoArticolo->GetID() > 0) {
        criteri << QStringLiteral("ID_TIPO_ARTICOLO = ?");
        valori << qlonglong(m_beanTipoArticolo->GetID());
    }
    const std::pair<const CBeanComboStringData*, const char*> classi[] = {
        {m_beanReparto.get(), "ID_REPARTO"},
        {m_beanCategoria.get(), "ID_CATEGORIA"},
        {m_beanFamiglia.get(), "ID_FAMIGLIA"},
        {m_beanGruppo.get(), "ID_GRUPPO"}};
    for (const auto& [bean, colonna] : classi)
        if (!bean->GetID().isEmpty()) {
            criteri << QStringLiteral("( %1 = ? )").arg(QLatin1String(colonna));
            valori << bean->GetID();
        }
    // Memorizza is called again here so that the search follows what the combos show, even if a
    // key was left over from an item that is no longer there.
    for (EAttributo a : {eLinea, eStagione, eTessuto}) {
        Memorizza(a);
        if (!m_chiave[a].isEmpty()) {
            criteri << QStringLiteral("( %1 = ? )")
                           .arg(QLatin1String(lista_articoli_moda2::kAttributi[a].colonna));
            valori << m_chiave[a];
        }
    }
    const QString ean = m_editEan->text().trimmed().toUpper();
    if (!ean.isEmpty())
        CriterioEan(ean, criteri, valori);
    const QString codice = m_editCodice->text().trimmed().toUpper();
    if (!codice.isEmpty()) {
        // With an EAN the code names the article exactly.
        if (!ean.isEmpty()) {
            criteri << QStringLiteral("( UPPER( ID ) = ? )");
            valori << codice;
        } else {
            // Without an EAN the code may be any part of the article's code: "ab1" is raised to
            // "AB1" and looked for anywhere in UPPER( ID ). The escaped LIKE goes with the pattern
            // built by Contains, so the two calls belong together.
            criteri << QStringLiteral("( %1 )").arg(
                PartnerSearchText::LikeEscaped(QStringLiteral("UPPER( ID )")));
            valori << PartnerSearchText::Contains(codice);
        }
    }
    // Compared in upper case on both sides, so the search ignores case; text made of blanks alone
    // is trimmed to nothing and adds no condition.
    const QString descrizione = m_editDescrizione->text().trimmed().toUpper();
    if (!descrizione.isEmpty()) {
        criteri << QStringLiteral("( %1 )").arg(
            PartnerSearchText::LikeEscaped(QStringLiteral("UPPER( DESCRIZIONE )")));
        valori << PartnerSearchText::Contains(descrizione);
    }
    // Type 3 and line "L1" give "ID_TIPO_ARTICOLO = ? AND ( ID_LINEA = ? )" with the values 3 and
    // "L1". With no filter set, both the condition and the value list are empty.
    CArticoloModaCompletoSet set(GetDatabase());
    CaricaRighe(set, criteri.join(QStringLiteral(" AND ")), valori);
}
