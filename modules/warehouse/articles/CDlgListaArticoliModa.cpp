/*
 * Adds three more levels, season, line and fabric, to the article list of the base class, both as
 * search filters and as values that can be assigned to the selected articles. One table describes
 * the three levels, and the constructor builds from it a combo and three buttons for each. The
 * chosen key of a level is kept in m_strChiave: the combos write it through Memorizza, and Filtro
 * reads it when it composes the search conditions. Assignments are written to ARTICOLO_MODA, while
 * the rows shown come from ARTICOLO_MODA_LIST.
 */
#include "warehouse/articles/CDlgListaArticoliModa.h"

#include "controls/CExtComboBox.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/fashion/CDlgListaLinee.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaTessuti.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <functional>
#include <tuple>

IMPLEMENT_DYNCREATE(CDlgListaArticoliModa, CDlgListaArticoli)

namespace fashion_article_list {

// Everything that differs between the levels: captions, control ids, and the table and column
// names. The two names are put into the SQL text by arg(), not bound, so they must stay fixed
// identifiers written in this source.
struct SLivelloModa {
    const char* etichetta;
    const char* tabella;
    const char* colonna;
    int combo;
    int seleziona;
    int ricarica;
    int assegna;
    const char* suggSeleziona;
    const char* suggRicarica;
    const char* suggerimento;
    const char* domanda;
};

// Indexed directly by ELivelloModa, so the order of the entries must follow the enum values; a
// swapped pair would search and assign in the wrong column. In each question %1 and %2 are
// placeholders for the value being assigned.
const SLivelloModa kLivelli[] = {
    {"Stagione", "STAGIONE", "ID_STAGIONE", CDlgListaArticoliModa::IDC_LA_STAGIONE,
     CDlgListaArticoliModa::IDC_LA_STAGIONE_SEL, CDlgListaArticoliModa::IDC_LA_STAGIONE_RELOAD,
     CDlgListaArticoliModa::IDC_LA_STAGIONE_ASSIGN, "Seleziona la stagione dalla lista",
     "Ricarica il combo delle stagioni", "Imposta una stagione agli elementi selezionati",
     "Impostare la stagione %1 (%2) agli articoli selezionati?"},
    {"Linea", "LINEA", "ID_LINEA", CDlgListaArticoliModa::IDC_LA_LINEA,
     CDlgListaArticoliModa::IDC_LA_LINEA_SEL, CDlgListaArticoliModa::IDC_LA_LINEA_RELOAD,
     CDlgListaArticoliModa::IDC_LA_LINEA_ASSIGN, "Seleziona la linea dalla lista",
     "Ricarica il combo delle linee", "Imposta una linea agli elementi selezionati",
     "Impostare la linea %1 (%2) agli articoli selezionati?"},
    {"Tessuto", "TESSUTO", "ID_TESSUTO", CDlgListaArticoliModa::IDC_LA_TESSUTO,
     CDlgListaArticoliModa::IDC_LA_TESSUTO_SEL, CDlgListaArticoliModa::IDC_LA_TESSUTO_RELOAD,
     CDlgListaArticoliModa::IDC_LA_TESSUTO_ASSIGN, "Seleziona il tessuto dalla lista",
     "Ricarica il combo dei tessuti", "Imposta un tessuto agli elementi selezionati",
     "Impostare il tessuto %1 (%2) agli articoli selezionati?"},
};

} // namespace fashion_article_list

using namespace fashion_article_list;

// Builds one grid row per level: label, combo in column 1, then the buttons "...", "R" and "->" in
// columns 2 to 4. The grid has no parent until it is handed to CostruisciFinestra.
CDlgListaArticoliModa::CDlgListaArticoliModa(QWidget* parent, CDatabase* database, int idModulo)
    : CDlgListaArticoli(IDD, parent, database, idModulo) {
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const SLivelloModa& l = kLivelli[i];
        griglia->addWidget(new QLabel(QString::fromUtf8(l.etichetta), this), i, 0);
        m_cmbModa[i] = new CExtComboBox(this);
        CDialogItem::SetID(m_cmbModa[i], l.combo);
        griglia->addWidget(m_cmbModa[i], i, 1);
        // A fresh constant in each pass, captured by value in the lambdas, so every button keeps
        // its own level after the loop has ended.
        const auto livello = ELivelloModa(i);
        const std::tuple<int, const char*, const char*, std::function<void()>> bottoni[] = {
            {l.seleziona, "...", l.suggSeleziona, [this, livello] { OnSelezionaModa(livello); }},
            {l.ricarica, "R", l.suggRicarica, [this, livello] { OnRicaricaModa(livello); }},
            {l.assegna, "->", l.suggerimento, [this, livello] { OnAssegnaModa(livello); }},
        };
        int c = 2;
        for (const auto& [id, testo, suggerimento, azione] : bottoni) {
            auto* b = new QPushButton(QString::fromUtf8(testo), this);
            CDialogItem::SetID(b, id);
            b->setToolTip(QString::fromUtf8(suggerimento));
            griglia->addWidget(b, i, c++);
            connect(b, &QPushButton::clicked, this, CExceptionReport::Guarded(this, azione));
        }
        // The activated signal comes only from a choice made by the user. Refilling a combo or
        // calling setCurrentIndex does not emit it, so m_strChiave survives a reload.
        connect(m_cmbModa[i], &QComboBox::activated, this, [this, livello] { Memorizza(livello); });
    }
    // The searches for the department buttons and the EAN box come after this call, when the
    // window has been put together.
    CostruisciFinestra(griglia);
    // The department is a filter of the combos only here: it has no pick, reload or assignment.
    for (int id : {IDC_LA_REPARTO_SEL, IDC_LA_REPARTO_RELOAD, IDC_LA_REPARTO_ASSIGN})
        if (QWidget* b = CDialogItem::Find(this, id))
            b->hide();
    // Garment and article EAN codes are digits.
    EditEAN()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditEAN()));
}

// Picks a value from the level's own list window and makes it the filter. When nothing is chosen,
// both the combo and the stored key stay as they were.
void CDlgListaArticoliModa::OnSelezionaModa(ELivelloModa livello) {
    QString codice;
    bool scelto = false;
    QString descrizione;
    switch (livello) {
    case eStagione:
        scelto = ScegliPerAssegnare<CDlgListaStagioni>(codice, descrizione);
        break;
    case eLinea:
        scelto = ScegliPerAssegnare<CDlgListaLinee>(codice, descrizione);
        break;
    case eTessuto:
        scelto = ScegliPerAssegnare<CDlgListaTessuti>(codice, descrizione);
        break;
    }
    if (!scelto)
        return;
    // The combo is refilled before the selection because the chosen value may not have been among
    // the items loaded earlier.
    RiempiCombo(livello);
    m_strChiave[livello] = codice;
    Seleziona(livello);
}

// Stores the current choice first, since refilling moves the combo back to its first item;
// Seleziona then looks the key up again among the new items.
void CDlgListaArticoliModa::OnRicaricaModa(ELivelloModa livello) {
    Memorizza(livello);
    RiempiCombo(livello);
    Seleziona(livello);
}

// Call it after the combo has been filled. A key with no matching item leaves the combo unchanged,
// and the next OnEventLoad replaces that key with the one of the item shown.
void CDlgListaArticoliModa::SetChiave(ELivelloModa livello, const QString& chiave) {
    m_strChiave[livello] = chiave;
    Seleziona(livello);
}

// Leaves the combo on the first item and does not touch m_strChiave, so a caller that wants the
// old choice back must call Seleziona afterwards. After a database error the items read so far
// remain.
void CDlgListaArticoliModa::RiempiCombo(ELivelloModa livello) {
    CExtComboBox* box = m_cmbModa[livello];
    if (!box)
        return;
    box->clear();
    // The empty key of this item means no restriction: Filtro skips a level whose key is empty.
    box->addItem(STR_TUTTI, QString());
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE")
                        .arg(QString::fromLatin1(kLivelli[livello].tabella)));
        q.Open();
        while (q.Next())
            box->addItem(q.Value(1).toString(), q.Value(0).toString());
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    box->setCurrentIndex(0);
}

// With no current item the stored key is kept rather than emptied.
void CDlgListaArticoliModa::Memorizza(ELivelloModa livello) {
    CExtComboBox* box = m_cmbModa[livello];
    if (box && box->currentIndex() >= 0)
        m_strChiave[livello] = box->itemData(box->currentIndex()).toString();
}

// Compares keys, not descriptions, so two entries with the same text are told apart. An empty key
// finds the first item.
void CDlgListaArticoliModa::Seleziona(ELivelloModa livello) {
    CExtComboBox* box = m_cmbModa[livello];
    if (!box)
        return;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() == m_strChiave[livello]) {
            box->setCurrentIndex(i);
            return;
        }
}

void CDlgListaArticoliModa::OnEventPreLoad() {
    CDlgListaArticoli::OnEventPreLoad();
    for (int i = 0; i < 3; ++i) {
        RiempiCombo(ELivelloModa(i));
        ColoraFiltro(m_cmbModa[i], CausaleUi::FacoltativoSelez());
    }
}

// The keys are taken from the combos before the base class loads, because Filtro reads m_strChiave
// and not the combos.
void CDlgListaArticoliModa::OnEventLoad() {
    for (int i = 0; i < 3; ++i)
        Memorizza(ELivelloModa(i));
    CDlgListaArticoli::OnEventLoad();
}

QString CDlgListaArticoliModa::SqlRighe() const {
    return QStringLiteral(
        "SELECT ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, F_PUBBLICA, "
        "PREZZO_PZ_EURO_IVATO, ALIQUOTA_IVA, CODICE_INTERNO FROM ARTICOLO_MODA_LIST");
}

// Each condition is appended together with its values, so the order of valori must match the order
// of the question marks. For example, type 2 and line "L1" give "(ID_TIPO_ARTICOLO = ?) AND
// (ID_LINEA = ?)" with the values 2 and L1. With no criterion set the result is an empty string.
QString CDlgListaArticoliModa::Filtro(QVariantList& valori) const {
    using PartnerSearchText::Contains;
    using PartnerSearchText::LikeEscaped;
    QStringList parti;
    // Zero counts as a real type; only a negative value leaves the type out.
    if (m_lTipoArticolo >= 0) {
        parti << QStringLiteral("(ID_TIPO_ARTICOLO = ?)");
        valori << qlonglong(m_lTipoArticolo);
    }
    // No department criterion: the fashion search never had one.
    const std::pair<const char*, QString> livelli[] = {
        {"(ID_CATEGORIA = ?)", m_pCategoria->GetID()}, {"(ID_FAMIGLIA = ?)", m_pFamiglia->GetID()},
        {"(ID_GRUPPO = ?)", m_pGruppo->GetID()},       {"(ID_LINEA = ?)", m_strChiave[eLinea]},
        {"(ID_STAGIONE = ?)", m_strChiave[eStagione]}, {"(ID_TESSUTO = ?)", m_strChiave[eTessuto]}};
    for (const auto& [condizione, chiave] : livelli)
        if (!chiave.isEmpty()) {
            parti << QString::fromLatin1(condizione);
            valori << chiave;
        }
    const QString ean = m_editEAN->text().trimmed().toUpper();
    if (!ean.isEmpty()) {
        // The article's own EAN code as well: an article without garments has no CAPO row.
        parti << QStringLiteral("((%1) OR (ID IN (SELECT ID_ARTICOLO FROM CAPO WHERE %1)) OR (ID IN (SELECT "
                                "ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE %2 AND TIPO <> 0)))")
                     .arg(LikeEscaped(QStringLiteral("UPPER(CODICE_EAN)")),
                          LikeEscaped(QStringLiteral("UPPER(CODICE)")));
        // Three values, because the EAN condition %1 occurs twice in the text and the
        // alternative-code condition %2 once.
        valori << Contains(ean) << Contains(ean) << Contains(ean);
    }
    const QString codice = m_editCodice->text().trimmed().toUpper();
    if (!codice.isEmpty()) {
        // Beside an EAN the article code must match exactly; alone it may be any part of the code.
        // Typing "ab1" alone also finds XAB12, but together with an EAN it finds only AB1.
        if (!ean.isEmpty()) {
            parti << QStringLiteral("(UPPER(ID) = ?)");
            valori << codice;
        } else {
            parti << QStringLiteral("(%1)").arg(LikeEscaped(QStringLiteral("UPPER(ID)")));
            valori << Contains(codice);
        }
    }
    const QString descrizione = m_editDescrizione->text().trimmed().toUpper();
    if (!descrizione.isEmpty()) {
        parti << QStringLiteral("(%1)").arg(LikeEscaped(QStringLiteral("UPPER(DESCRIZIONE)")));
        valori << Contains(descrizione);
    }
    return parti.join(QStringLiteral(" AND "));
}

// The selection is checked before the list window opens, so the user is not asked for a value that
// has no rows to go to.
void CDlgListaArticoliModa::OnAssegnaModa(ELivelloModa livello) {
    if (GetListSelectedItem() < 0) {
        ShowSelectRowMessage();
        return;
    }
    QString codice, descrizione;
    bool scelto = false;
    switch (livello) {
    case eStagione:
        scelto = ScegliPerAssegnare<CDlgListaStagioni>(codice, descrizione);
        break;
    case eLinea:
        scelto = ScegliPerAssegnare<CDlgListaLinee>(codice, descrizione);
        break;
    case eTessuto:
        scelto = ScegliPerAssegnare<CDlgListaTessuti>(codice, descrizione);
        break;
    }
    if (scelto)
        AssegnaModa(livello, codice, descrizione);
}

// Writes the code into the level's column for the selected articles and returns false when
// AssegnaASelezionati does not complete. The lambda uses the connection it is given, and binds the
// code twice, once for the update branch and once for the insert branch of the MERGE.
bool CDlgListaArticoliModa::AssegnaModa(ELivelloModa livello, const QString& codice,
                                        const QString& descrizione) {
    const SLivelloModa& l = kLivelli[livello];
    const QString colonna = QString::fromLatin1(l.colonna);
    QList<int> righe;
    const bool fatto = AssegnaASelezionati(
        QString::fromUtf8(l.domanda), codice, descrizione,
        [&](CDatabase* db, const QStringList& codici) {
            // An article without its fashion row gets one; a code gone meanwhile matches nothing.
            for (const QString& c : codici)
                db->ExecuteSQL(
                    QStringLiteral(
                        "MERGE INTO ARTICOLO_MODA M USING (SELECT ID FROM ARTICOLO WHERE ID = ?) A "
                        "ON M.ID_ARTICOLO = A.ID WHEN MATCHED THEN UPDATE SET %1 = ? "
                        "WHEN NOT MATCHED THEN INSERT (ID_ARTICOLO, %1) VALUES (A.ID, ?)")
                        .arg(colonna),
                    {c, codice, codice});
        },
        righe);
    if (!fatto)
        return false;
    // Refreshes the stored key from the combo, so that the filter key passed on next to the
    // assigned code is the one currently shown.
    Memorizza(livello);
    ConcludiAssegnazione(righe, m_strChiave[livello], codice);
    return true;
}
