/*
 * An editable grid shows the articles that match the filters, and an accepted cell edit goes to
 * the database at once: OnListEndLabelEdit loads the article, applies the new value through its
 * domain object, saves it and rewrites the price cells that depend on it. The filter beans supply
 * the search criteria, the starting values of a new article and the test for rows that leave the
 * list after a bulk assignment. The hidden column eCodiceOld ties each row to its database record.
 * Formulas reach the grid as cell edits, while bulk assignments use update processes and touch the
 * cells afterwards. The column and load events need the settings that the constructor reads.
 */
#include "warehouse/articles/CDlgListaArticoli2.h"
#include "warehouse/articles/ArticleCodes.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CCode32.h"
#include "dblib/CEANCode.h"
#include "dblib/CFormulaContext.h"
#include "dblib/Decimal.h"
#include "framework/application/CStringTable.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/lists/SearchOnEnter.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerSearchText.h"
#include "partners/tables/CDlgFormula.h"
#include "partners/tables/CDlgListaFormula.h"
#include "partners/tables/CDlgParametriFormula.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CArticoloCompletoSet.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/ApriSchedaArticolo.h"
#include "warehouse/articles/ArticoloInUso.h"
#include "warehouse/articles/CArticoloRigheSet.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/CFormulePrezzi.h"
#include "warehouse/articles/CProcessAssegnaArticoli.h"
#include "warehouse/articles/CProcessCheckCodiceEANUnico.h"
#include "warehouse/articles/SceltaClasse.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"
#include "warehouse/tables/CDlgListaIva.h"

#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

IMPLEMENT_DYNCREATE(CDlgListaArticoli2, CDorvoListEditableDialog)

const QString CDlgListaArticoli2::STR_TUTTI = QStringLiteral("** Tutti **");

namespace lista_articoli2 {

// The list framework already has a text for a bulk command without selected rows, so its string id
// is reused here; OnAssegna loads and shows it.
constexpr UINT kNessunArticolo = CDorvoListDialogCore::IDS_SELECT_ROWS_FOR_BULK;

// Rows measured when the columns are fitted to their content after a search.
constexpr int kRigheMisurate = 200;

// Cells hold locale-independent text, so that leggiNumero and ValoriRiga can parse again what was
// written here; the list formats it for display through FormatText.
QString testoDecimale(const Decimal& value) {
    return value.ToString2(LOCALE_INVARIANT, false);
}

// The value of a number cell (the list's number editor writes invariant text); false for any
// other text.
// Only plain invariant text counts: the invariant parse would read "12,50" as 1250.
bool leggiNumero(const QString& text, Decimal& value) {
    // The expression is built once and kept for later calls. After trimming, "12.50" and "-3"
    // pass, while "12,50", ".5", "12.", "1e3" and an empty text are refused.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    // The pattern is tested first, so value is left untouched when the text does not match.
    return numero.match(t).hasMatch() && value.FromString(t, LOCALE_INVARIANT);
}

} // namespace lista_articoli2

// Builds the whole window and reads the settings at the end. OnEventInsertColumns and
// OnEventPreLoad depend on those settings for the visible columns and the formula's target list,
// so they must not run before this constructor has finished.
CDlgListaArticoli2::CDlgListaArticoli2(QWidget* parent, CDatabase* database)
    : CDorvoListEditableDialog(QStringLiteral("Modifica rapida articoli"), parent, database) {
    setWindowTitle(QStringLiteral("Modifica rapida articoli"));
    // A double click starts editing a cell; the list stays empty until a search.
    m_bMouseGestures = false;
    // Many rows are selected at once for the formulas and the assignments.
    SetOperation(eOperationList);
    auto* layout = new QVBoxLayout(this);

    // The beans hold the chosen filter ids and the combos only display them. They have to exist
    // before DoDataExchange, which dereferences each pointer to pair it with its combo.
    m_beanIva = std::make_unique<CBeanComboIva>(GetDatabase());
    m_beanTipoArticolo = std::make_unique<CBeanComboTipoArticolo>(GetDatabase());
    m_beanReparto = std::make_unique<CBeanComboReparto>(GetDatabase());
    m_beanCategoria = std::make_unique<CBeanComboCategoria>(GetDatabase());
    m_beanFamiglia = std::make_unique<CBeanComboFamiglia>(GetDatabase());
    m_beanGruppo = std::make_unique<CBeanComboGruppo>(GetDatabase());
    auto* filtri = new QGridLayout;
    m_grigliaFiltri = filtri;
    // Each entry describes one filter row: the label, the control ids of the combo and its three
    // buttons, their tooltips, the slot in m_comboFiltro and the classification it stands for. The
    // table's order is the order on screen; the article type has no buttons, hence its zeros, null
    // tooltips and -1.
    const struct {
        const char* etichetta;
        int combo, seleziona, ricarica, assegna;
        const char *suggSeleziona, *suggRicarica, *suggAssegna;
        EFiltro filtro;
        int riga; // ERigaClasse, -1 for the article type
    } righe[] = {
        {"Reparto", 8436, 9828, 9831, 8353, "Seleziona il reparto dalla lista",
         "Ricarica il combo dei reparti", "Imposta un reparto agli elementi selezionati", eFiltroReparto,
         eRigaReparto},
        {"Categoria", 8381, 9067, 9066, 9065, "Seleziona la categoria dalla lista",
         "Ricarica il combo delle categorie", "Imposta una categoria agli elementi selezionati",
         eFiltroCategoria, eRigaCategoria},
        {"Famiglia", 9070, 9073, 9072, 9071, "Seleziona la famiglia dalla lista",
         "Ricarica il combo delle famiglie", "Imposta una famiglia agli elementi selezionati",
         eFiltroFamiglia, eRigaFamiglia},
        {"Gruppo", 9075, 9078, 9077, 9076, "Seleziona il gruppo dalla lista", "Ricarica il combo dei gruppi",
         "Imposta un gruppo agli elementi selezionati", eFiltroGruppo, eRigaGruppo},
        {"IVA", 8443, 8535, 9069, 9079, "Seleziona l'aliquota iva dalla lista",
         "Ricarica il combo delle aliquote iva", "Imposta un'aliquota iva agli elementi selezionati",
         eFiltroIva, eRigaIva},
        {"Tipo articolo", 9947, 0, 0, 0, nullptr, nullptr, nullptr, eFiltroTipo, -1},
    };
    int r = 0;
    for (const auto& riga : righe) {
        CExtComboBox* combo = new CExtComboBox(this);
        m_comboFiltro[riga.filtro] = combo;
        CDialogItem::SetID(combo, riga.combo);
        // The filters are optional fields.
        combo->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(230, 247, 179); }"));
        filtri->addWidget(new QLabel(QString::fromUtf8(riga.etichetta), this), r, 0);
        filtri->addWidget(combo, r, 1);
        // The article type has no dependent combo and no buttons, so storing the choice is enough.
        // The row counter has to advance here as well, because continue skips the increment at the
        // end of the loop.
        if (riga.riga < 0) {
            connect(combo, &QComboBox::activated, this, [this] { m_beanTipoArticolo->Memorizza(); });
            ++r;
            continue;
        }
        // The lambdas below capture this value by copy. The table and the loop variable are gone
        // once the constructor returns, so a reference to either would dangle when a button is
        // clicked.
        const auto classe = static_cast<ERigaClasse>(riga.riga);
        connect(combo, &QComboBox::activated, this, [this, classe] { SelectionChange(classe); });
        // Each lambda has a type of its own; std::function gives the three actions a common type,
        // so one loop can create and connect the buttons.
        const std::tuple<int, const char*, const char*, std::function<void()>> bottoni[] = {
            {riga.seleziona, "...", riga.suggSeleziona, [this, classe] { OnSeleziona(classe); }},
            {riga.ricarica, "R", riga.suggRicarica, [this, classe] { OnRicarica(classe); }},
            {riga.assegna, "->", riga.suggAssegna, [this, classe] { OnAssegna(classe); }},
        };
        // Label and combo occupy grid columns 0 and 1, so the three buttons land in columns 2, 3
        // and 4.
        int c = 2;
        for (const auto& [id, testo, suggerimento, azione] : bottoni) {
            auto* b = new QPushButton(QString::fromUtf8(testo), this);
            CDialogItem::SetID(b, id);
            b->setToolTip(QString::fromUtf8(suggerimento));
            // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter could
            // then press one of these instead of starting the search.
            b->setAutoDefault(false);
            filtri->addWidget(b, r, c++);
            connect(b, &QPushButton::clicked, this, azione);
        }
        ++r;
    }
    // Only the combo column takes up extra width; labels and buttons keep their natural size.
    filtri->setColumnStretch(1, 1);
    layout->addLayout(filtri);

    auto* ricerca = new QGridLayout;
    m_editCodice = FormFields::NewEdit(this, 0, false);
    m_editEan = FormFields::NewEdit(this, 0, true);
    m_editDescrizione = FormFields::NewEdit(this, 0, false);
    CDialogItem::SetID(m_editCodice, 9811);
    CDialogItem::SetID(m_editEan, 9812);
    CDialogItem::SetID(m_editDescrizione, 9813);
    for (QLineEdit* e : {m_editCodice, m_editEan, m_editDescrizione})
        e->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(193, 253, 157); }"));
    ricerca->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    ricerca->addWidget(m_editCodice, 0, 1);
    ricerca->addWidget(new QLabel(QStringLiteral("Codice EAN"), this), 0, 2);
    ricerca->addWidget(m_editEan, 0, 3);
    ricerca->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 4);
    ricerca->addWidget(m_editDescrizione, 0, 5);
    auto* avvia = new QPushButton(QStringLiteral("Avvia ricerca"), this);
    CDialogItem::SetID(avvia, 9814);
    avvia->setDefault(true);
    auto* cancella = new QPushButton(QStringLiteral("Cancella"), this);
    CDialogItem::SetID(cancella, 9815);
    ricerca->addWidget(avvia, 0, 6);
    ricerca->addWidget(cancella, 0, 7);
    connect(avvia, &QPushButton::clicked, this, [this] { AvviaRicerca(); });
    connect(cancella, &QPushButton::clicked, this, [this] { Cancella(); });
    SearchOnEnter({m_editCodice, m_editEan, m_editDescrizione}, [this] { AvviaRicerca(); });
    layout->addLayout(ricerca);

    ButtonRows::AddListCommands(this, layout);
    // Articles are created and deleted through OnEventNew and OnEventDelete, which handle the
    // database side, so the grid's own adding and deleting of rows is switched off while cell
    // editing stays on.
    m_List.SetAddable(false);
    m_List.SetDeletable(false);
    m_List.ShowEditableHeader(false);
    m_List.SetEditable(true);
    m_List.SetNavigable(true);
    m_List.SetEdit(true);
    layout->addWidget(&m_List, 1);

    // The formula box: target column, formula text (capitals) and the menu button.
    auto* gruppoFormula = new QGroupBox(QStringLiteral("Formula"), this);
    auto* formula = new QHBoxLayout(gruppoFormula);
    m_comboFormula = new QComboBox(gruppoFormula);
    CDialogItem::SetID(m_comboFormula, 9816);
    m_editFormula = FormFields::NewEdit(gruppoFormula, 0, true);
    CDialogItem::SetID(m_editFormula, 9817);
    m_btnFormula = new QPushButton(QStringLiteral("* Formula *"), gruppoFormula);
    CDialogItem::SetID(m_btnFormula, 9818);
    formula->addWidget(m_comboFormula);
    formula->addWidget(m_editFormula, 1);
    formula->addWidget(m_btnFormula);
    connect(m_btnFormula, &QPushButton::clicked, this, [this] { OnBnClickedLa2FormulaMenu(); });
    layout->addWidget(gruppoFormula);
    // Variable names for eight neighbouring columns, from the list cost to the sale price without
    // VAT. The loop adds i to eCostoListino, so these enum values must stay consecutive and in
    // this order: i = 0 gives CL, i = 1 gives SC1 and i = 7 gives PV.
    const char* const variabili[] = {"CL", "SC1", "SC2", "SC3", "SC4", "CN", "R", "PV"};
    for (int i = 0; i < 8; ++i)
        m_fieldVar.insert(eCostoListino + i, QString::fromLatin1(variabili[i]));
    // The VAT column lies between the two groups and has no variable, which is why the second run
    // starts again at ePrezzoIvato: i = 0 gives PI, i = 1 to 4 the sale discounts and i = 5 the
    // margin M.
    const char* const vendita[] = {"PI", "SCV1", "SCV2", "SCV3", "SCV4", "M"};
    for (int i = 0; i < 6; ++i)
        m_fieldVar.insert(ePrezzoIvato + i, QString::fromLatin1(vendita[i]));
    // The stock panel follows the current row, looked up by the stored code in eCodiceOld and not
    // by the editable code cell. With no current row an empty code is passed, which resets the
    // panel.
    connect(m_List.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                ShowDisponibilitaArticolo(current.isValid() ? m_List.GetItemText(current.row(), eCodiceOld)
                                                            : QString());
            });

    // Has to be read before the loop below, which sets up the stock fields with it;
    // ShowDisponibilitaArticolo later rounds to the same number of places.
    m_precisioneQuantita = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/quantita"));
    auto* giacenze = new QHBoxLayout;
    giacenze->addStretch();
    const char* etichette[] = {"Esistenza", "Qta impegn.", "Qta in arrivo"};
    for (int i = 0; i < 3; ++i) {
        giacenze->addWidget(new QLabel(QString::fromUtf8(etichette[i]), this));
        m_editGiacenze[i] = new CDecimalNumEdit(this);
        // The three quantities take the ids 9523, 9524 and 9525, in the order of the labels; the
        // arrival date follows with 9526.
        CDialogItem::SetID(m_editGiacenze[i], 9523 + i);
        m_editGiacenze[i]->Init(Decimal(0), m_precisioneQuantita, true);
        m_editGiacenze[i]->setReadOnly(true);
        giacenze->addWidget(m_editGiacenze[i]);
    }
    giacenze->addWidget(new QLabel(QStringLiteral("Data arrivo"), this));
    m_editDataArrivo = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editDataArrivo, 9526);
    giacenze->addWidget(m_editDataArrivo);
    giacenze->addStretch();
    layout->addLayout(giacenze);
    ButtonRows::AddOkCancel(this, layout);
    resize(1000, 600);

    CDatabase* db = GetDatabase();
    // The list has four purchase and four sale discount columns, so the setting is forced into 0
    // to 4: 7 becomes 4 and -1 becomes 0. Without the lower limit, NascondiColonne would start at
    // i = -1 and hide the list cost and the VAT-inclusive price, which stand just before the
    // discounts.
    m_numeroSconti =
        std::clamp(CConfigReader::GetParamAsInt(db, QStringLiteral("default/sconti/numero")), 0, 4);
    // Zero switches off formulas per article for the sale price: the column is hidden and the two
    // menu commands are left out. The setting for the net cost works in the same way.
    m_formulaPrezzoVendita =
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/articolo/formula/prezzovendita"));
    m_formulaCostoNetto =
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/articolo/formula/costonetto"));
    m_precisioneSconti = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/sconti"));
    // These three flags decide how far SelectionChange passes a choice down: department to
    // category, category to family, family to group. Each link is switched on by itself.
    m_associaReparto = CConfigReader::GetParamAsInt(db, QStringLiteral("default/categoria/associareparto"));
    m_associaCategoria =
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/famiglia/associacategoria"));
    m_associaFamiglia = CConfigReader::GetParamAsInt(db, QStringLiteral("default/gruppo/associafamiglia"));
}

// Scarica is called while the beans and the dialog's combos still exist; the unique pointers
// delete the beans only after this body has run.
CDlgListaArticoli2::~CDlgListaArticoli2() {
    for (CBeanCombo* bean :
         std::initializer_list<CBeanCombo*>{m_beanIva.get(), m_beanTipoArticolo.get(), m_beanReparto.get(),
                                            m_beanCategoria.get(), m_beanFamiglia.get(), m_beanGruppo.get()})
        if (bean)
            bean->Scarica();
}

// The table's order must match EListFields, because the position counted in c becomes the column
// index and the other methods address cells by the enum. A new column therefore needs an entry at
// the same place in both, and the hidden eCodiceOld has to stay last, since loops over the columns
// end with it.
void CDlgListaArticoli2::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    struct SColonna {
        const char* titolo;
        int formato;
        int larghezza;
        int tipo;
        int editor;
    };
    static const SColonna colonne[] = {
        {"Cod. Articolo", LVCFMT_LEFT, 100, T::eText, T::eEditText},
        {"Descrizione", LVCFMT_LEFT, 300, T::eText, T::eEditText},
        {"PxC", LVCFMT_RIGHT, 50, T::eInteger, T::eEditText},
        {"UM", LVCFMT_CENTER, 50, T::eText, T::eEditCombo},
        {"Costo listino (i.e.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"Sc. 1", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. 2", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. 3", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. 4", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Costo netto (i.e.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"Ricarico", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Pr. ven (i.e.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"IVA", LVCFMT_RIGHT, 100, T::eText, T::eEditCombo},
        {"Pr. ven (i.i.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"Sc. Ven. 1", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. Ven. 2", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. Ven. 3", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. Ven. 4", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Margine", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Reparto", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Categoria", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Famiglia", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Gruppo", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Codice EAN", LVCFMT_LEFT, 100, T::eText, T::eEditText},
        {"For. costo netto", LVCFMT_LEFT, 100, T::eText, T::eEditCombo},
        {"For. pr. vendita", LVCFMT_LEFT, 100, T::eText, T::eEditCombo},
        {"CodArticoloOld", LVCFMT_LEFT, 100, T::eText, T::eEditNone},
    };
    // Counts along with the table, so that the EAN column can be recognised and each column is
    // inserted at its own index.
    int c = 0;
    for (const SColonna& col : colonne) {
        // The EAN column shows a whole EAN-13.
        const int larghezza = c == eCodiceEan ? ArticleCodes::EANColumnWidth(m_List, col.larghezza) : col.larghezza;
        CDorvoListWindowSupport::InsertColumn(m_List, c, QString::fromUtf8(col.titolo), larghezza,
                                              col.formato, col.tipo, col.editor);
        ++c;
    }
    // Hiding works on column indexes, so it has to wait until the columns have been inserted.
    NascondiColonne();
}

// Hides what the settings do not use, and the key column in every case. It runs once after the
// columns are created and again in OnEventPostLoad, so it must give the same result when repeated.
void CDlgListaArticoli2::NascondiColonne() {
    QList<int> nascoste{eCodiceOld};
    // Addition binds tighter than the stream operator, so each pass appends two column numbers.
    // With two discounts in use, i runs over 2 and 3 and hides the third and fourth discount on
    // both the purchase and the sale side.
    for (int i = m_numeroSconti; i < 4; ++i)
        nascoste << eSconto1 + i << eScontoVend1 + i;
    if (m_formulaCostoNetto == 0)
        nascoste << eFormulaCostoNetto;
    if (m_formulaPrezzoVendita == 0)
        nascoste << eFormulaPrezzoVendita;
    // A hidden column is also made non-removable, which keeps it out of the user's own choice of
    // columns. For a used column only that lock is lifted; its visibility stays as it is, so a
    // column the user has hidden does not reappear.
    for (int column = 0; column <= eCodiceOld; ++column) {
        if (nascoste.contains(column)) {
            m_List.SetColumnVisible(column, FALSE);
            m_List.SetColumnRemovable(column, FALSE);
        } else {
            // A column the settings use again may be shown by the user.
            m_List.SetColumnRemovable(column, TRUE);
        }
    }
}

// UpdateData runs this pairing of combos and beans. OnEventPreLoad needs it before the beans load
// their entries, and AvviaRicerca needs it before it reads the chosen ids.
void CDlgListaArticoli2::DoDataExchange(CDataExchange* pDX) {
    CDorvoListEditableDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroIva], *m_beanIva);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroTipo], *m_beanTipoArticolo);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroReparto], *m_beanReparto);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroCategoria], *m_beanCategoria);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroFamiglia], *m_beanFamiglia);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroGruppo], *m_beanGruppo);
}

// Prepares the beans in a fixed order: first the entry for no filter and the preset type, then the
// link to the combos, then the loading. Nothing is selected yet; OnEventPostLoad does that.
void CDlgListaArticoli2::OnEventPreLoad() {
    // Each filter starts on "** Tutti **"; the type on the one preset, when there is one.
    for (CBeanComboStringData* bean : std::initializer_list<CBeanComboStringData*>{
             m_beanIva.get(), m_beanReparto.get(), m_beanCategoria.get(), m_beanFamiglia.get(),
             m_beanGruppo.get()})
        bean->AggiungiElementoNull(true, STR_TUTTI, QString());
    // The type has a numeric id, so "no filter" is -1 here, where the other beans use an empty
    // string. AvviaRicerca and ComandoNuovo test for exactly this value.
    m_beanTipoArticolo->AggiungiElementoNull(true, STR_TUTTI, -1);
    m_beanTipoArticolo->SetID(m_tipoArticolo);
    UpdateData(FALSE);
    for (CBeanCombo* bean :
         std::initializer_list<CBeanCombo*>{m_beanIva.get(), m_beanTipoArticolo.get(), m_beanReparto.get(),
                                            m_beanCategoria.get(), m_beanFamiglia.get(), m_beanGruppo.get()})
        bean->Carica();
    // The drop-downs inside the grid do not use the filter beans; they are filled from these
    // caches, so opening a cell does not query the whole table again.
    for (int c = 0; c < eNumCache; ++c)
        CaricaCache(static_cast<ECache>(c));

    // The formula's target columns: discounts only as many as in use.
    m_comboFormula->clear();
    // The placeholder must stay at index 0, because ApplicaFormula takes any index of 0 or below
    // as no choice. Each later entry carries its column number as data, and that number becomes
    // the formula's target.
    m_comboFormula->addItem(QStringLiteral("* Colonna *"), -1);
    auto aggiungi = [this](const char* testo, int column) {
        m_comboFormula->addItem(QString::fromUtf8(testo), column);
    };
    aggiungi("Costo listino (i.e.)", eCostoListino);
    for (int i = 0; i < m_numeroSconti; ++i)
        m_comboFormula->addItem(QStringLiteral("Sconto %1").arg(i + 1), eSconto1 + i);
    aggiungi("Costo netto (i.e.)", eCostoNetto);
    aggiungi("Ricarico", eRicarico);
    aggiungi("Prezzo vendita (i.e.)", ePrezzoVendita);
    aggiungi("Prezzo vendita (i.i.)", ePrezzoIvato);
    for (int i = 0; i < m_numeroSconti; ++i)
        m_comboFormula->addItem(QStringLiteral("Sconto vendita %1").arg(i + 1), eScontoVend1 + i);
    aggiungi("Margine", eMargine);
    m_comboFormula->setCurrentIndex(0);
}

// Refills one cache from its table. The old entries go first, so after a database error the cache
// holds only the rows read until then, and the error is shown.
void CDlgListaArticoli2::CaricaCache(ECache cache) {
    // One query per ECache value, in the order of the enum. All of them return key, text and
    // parent in the same positions, with an empty literal as parent where the table has none, so a
    // single loop can read every list.
    static const char* const query[eNumCache] = {
        "SELECT CODICE AS CHIAVE, CODICE AS TESTO, '' AS PADRE FROM IVA ORDER BY CODICE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, '' AS PADRE FROM REPARTO ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, '' AS PADRE FROM CATEGORIA ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, ID_CATEGORIA AS PADRE FROM FAMIGLIA ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, ID_FAMIGLIA AS PADRE FROM GRUPPO ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, ID AS TESTO, '' AS PADRE FROM UNITA_MISURA ORDER BY ID",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, '' AS PADRE, FORMULA FROM FORMULA WHERE "
        "ID_TIPO_FORMULA = 1 ORDER BY DESCRIZIONE",
    };
    QList<SVoce>& voci = m_cache[cache];
    voci.clear();
    // The formulas are kept twice, as drop-down entries and with their text in m_formule. Both are
    // cleared and filled together so that they describe the same rows.
    if (cache == eCacheFormule)
        m_formule.clear();
    try {
        CSqlStatement q(GetDatabase(), QString::fromLatin1(query[cache]));
        q.Open();
        while (q.Next()) {
            voci.append({q.Value(0).toString(), q.Value(1).toString(), q.Value(2).toString()});
            // Only the formula query has a fourth column, so Value(3) may be read for this cache
            // alone. The text kept here is what RicercaFormula and EseguiFormula hand on to the
            // price formula code.
            if (cache == eCacheFormule)
                m_formule.append(
                    {q.Value(0).toString().toLong(), q.Value(1).toString(), q.Value(3).toString()});
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// Tells which cache feeds a column's drop-down; -1 means that the column has none. Both formula
// columns share one list, and OnListEndLabelEdit uses the same mapping to turn the chosen item
// back into an entry.
int CDlgListaArticoli2::CacheDiColonna(int column) {
    switch (column) {
    case eUm:
        return eCacheUm;
    case eIva:
        return eCacheIva;
    case eReparto:
        return eCacheReparti;
    case eCategoria:
        return eCacheCategorie;
    case eFamiglia:
        return eCacheFamiglie;
    case eGruppo:
        return eCacheGruppi;
    case eFormulaCostoNetto:
    case eFormulaPrezzoVendita:
        return eCacheFormule;
    default:
        return -1;
    }
}

// Called for every cell that opens for editing. A text editor fails the cast and a column without
// a cache gives -1, so in both cases the editor is left alone.
void CDlgListaArticoli2::RiempiTendina(int row, int column, QWidget* editor) {
    auto* combo = dynamic_cast<CExtComboBox*>(editor);
    const int cache = CacheDiColonna(column);
    if (!combo || cache < 0)
        return;
    combo->ResetContent();
    // The first item is empty and carries 0. OnListEndLabelEdit reads 0 as nothing chosen, which
    // clears a category, family, group or formula and is refused for VAT, unit and department.
    combo->SetItemData(combo->AddString(QString()), 0);
    // Families follow the article's category, groups its family, when the settings say so.
    QString padre;
    bool filtra = false;
    if (column == eFamiglia || column == eGruppo) {
        const bool famiglia = column == eFamiglia;
        // The setting is read when the cell opens, so the list follows its present value and not
        // the one the constructor found.
        filtra = CConfigReader::GetParamAsInt(
                     GetDatabase(), famiglia ? QStringLiteral("default/famiglia/associacategoria")
                                             : QStringLiteral("default/gruppo/associafamiglia")) != 0;
        if (filtra) {
            try {
                // The cells show descriptions only, so the parent's id has to come from the
                // article's record. The stored code finds it even while the visible code is being
                // edited.
                CSqlStatement q(GetDatabase(), famiglia ? QStringLiteral("SELECT ID_CATEGORIA FROM ARTICOLO WHERE ID = ?")
                                   : QStringLiteral("SELECT ID_FAMIGLIA FROM ARTICOLO WHERE ID = ?"));
                q.Open({m_List.GetItemText(row, eCodiceOld)});
                if (q.Next())
                    padre = q.Value(0).toString();
            } catch (const CDBException& e) {
                CMessageBoxUtility::AfxMessageBox(this, e);
                // Even the empty item is removed after an error, so the user cannot pick a value
                // from a list that was never filtered.
                combo->ResetContent();
                return;
            }
            // An article without a parent gets the full list. With the filter left on, an empty
            // parent would match only entries that have no parent themselves.
            filtra = !padre.isEmpty();
        }
    }
    // The position given to an item counts in the whole cache and not in the filtered list. If
    // only the entries at indexes 0 and 3 belong to the parent, their items carry 1 and 4, and
    // OnListEndLabelEdit subtracts 1 to find them again.
    const QList<SVoce>& voci = m_cache[cache];
    // A formula item carries the formula's id (the cell keeps it), the others their position.
    for (int i = 0; i < voci.size(); ++i)
        if (!filtra || voci[i].padre == padre)
            combo->SetItemData(combo->AddString(voci[i].testo), cache == eCacheFormule
                                                                    ? static_cast<DWORD>(voci[i].id.toLong())
                                                                    : static_cast<DWORD>(i + 1));
}

// Selecting comes last, since the entries must have been loaded and the ids set in OnEventPreLoad
// before a bean can show its choice.
void CDlgListaArticoli2::OnEventPostLoad() {
    // The restored layout of the list may have shown a column the configuration does not use.
    NascondiColonne();
    for (CBeanCombo* bean :
         std::initializer_list<CBeanCombo*>{m_beanIva.get(), m_beanTipoArticolo.get(), m_beanReparto.get(),
                                            m_beanCategoria.get(), m_beanFamiglia.get(), m_beanGruppo.get()})
        bean->Seleziona();
}

// Empties the grid and the three search texts. The classification filters keep their choice, so
// the next search still applies them.
void CDlgListaArticoli2::Cancella() {
    m_List.DeleteAllItems();
    m_editCodice->clear();
    m_editEan->clear();
    m_editDescrizione->clear();
}

// Builds the WHERE clause and its bound values side by side; whoever adds a criterion must append
// its values at the same moment, since placeholders are matched by position. A chosen type and VAT
// rate give "(ID_TIPO_ARTICOLO = ?) AND (ID_IVA = ?)" with two values in that order. With nothing
// chosen the clause is empty and no article is filtered out.
void CDlgListaArticoli2::AvviaRicerca() {
    if (!UpdateData(TRUE))
        return;
    CWaitCursor wait;
    // The old rows go before the query runs, so a failed search cannot leave results that belong
    // to other criteria.
    m_List.DeleteAllItems();
    QStringList criteri;
    QVariantList valori;
    if (m_beanTipoArticolo->GetID() != -1) {
        criteri << QStringLiteral("(ID_TIPO_ARTICOLO = ?)");
        valori << qlonglong(m_beanTipoArticolo->GetID());
    }
    // The column names are literals from this table, so they can be placed into the SQL text; the
    // chosen id is always bound as a value.
    const struct {
        const CBeanComboStringData* bean;
        const char* colonna;
    } classi[] = {{m_beanReparto.get(), "ID_REPARTO"},
                  {m_beanCategoria.get(), "ID_CATEGORIA"},
                  {m_beanFamiglia.get(), "ID_FAMIGLIA"},
                  {m_beanGruppo.get(), "ID_GRUPPO"},
                  {m_beanIva.get(), "ID_IVA"}};
    for (const auto& c : classi) {
        if (c.bean->IsNullID())
            continue;
        criteri << QStringLiteral("(%1 = ?)").arg(QLatin1String(c.colonna));
        valori << c.bean->GetID();
    }
    // Search texts are trimmed and put in capitals because the SQL side compares against
    // UPPER(...). A text of blanks only becomes empty and adds no criterion.
    const QString ean = m_editEan->text().trimmed().toUpper();
    if (!ean.isEmpty())
        CriterioEan(ean, criteri, valori);
    const QString codice = m_editCodice->text().trimmed().toUpper();
    if (!codice.isEmpty()) {
        // The same pattern is tested against the article's own code and against its alternative
        // codes of type 0. The other types are searched by CriterioEan, so a code search does not
        // find them.
        const QString like = PartnerSearchText::Contains(codice);
        criteri << QStringLiteral("((%1) OR (ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO "
                                  "WHERE %2 AND TIPO = 0)))")
                       .arg(PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(ID)")),
                            PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE)")));
        // Two values for the two LIKE conditions above; a third condition would need a third value
        // here.
        valori << like << like;
    }
    const QString descrizione = m_editDescrizione->text().trimmed().toUpper();
    if (!descrizione.isEmpty()) {
        criteri << QStringLiteral("(%1)").arg(
            PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(DESCRIZIONE)")));
        valori << PartnerSearchText::Contains(descrizione);
    }
    CArticoloRigheSet set(GetDatabase(), false);
    CaricaRighe(set, criteri.join(QStringLiteral(" AND ")), valori);
    // A sort order that is already active is applied again to the new rows; otherwise the list is
    // sorted by code.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SortColumn(eCodice, 1, TRUE);
    // The columns fit the rows shown first: measuring every row of a long list would hold the
    // window up for seconds.
    if (m_List.GetItemCount() > 0)
        AdattaColonne();
}

// Sets each visible column to its widest text among the first rows plus 8 pixels, and to no less
// than 10. A widest text of 42 pixels gives 50, while a column of empty cells stays at 10. The
// text is measured as FormatText shows it, because the stored cell text can be shorter or longer.
void CDlgListaArticoli2::AdattaColonne() {
    const QFontMetrics fm(m_List.font());
    // At most kRigheMisurate rows are measured; a shorter list is measured whole.
    const int righe = std::min(m_List.GetItemCount(), lista_articoli2::kRigheMisurate);
    for (int column = 0; column <= eCodiceOld; ++column) {
        if (!m_List.GetColumnVisible(column))
            continue;
        CDorvoListColumnInfo info;
        if (!m_List.GetColumn(column, info))
            continue;
        int larghezza = 10;
        for (int row = 0; row < righe; ++row)
            larghezza = std::max(
                larghezza,
                fm.horizontalAdvance(m_List.FormatText(m_List.GetItemText(row, column), info.m_type)) + 8);
        m_List.SetColumnWidth(column, larghezza);
    }
}

// Opens the caller's recordset with the given filter and turns each record into a row. Filter and
// values must agree in number and order. When reading fails half way, the error is shown and the
// rows inserted before it stay in the list.
void CDlgListaArticoli2::CaricaRighe(CArticoloCompletoSet& set, const QString& filtro,
                                     const QVariantList& valori) {
    // The precisions every row's prices and margin read are read once for the whole search.
    CConfigReader::CReadOnce impostazioni;
    try {
        set.m_strFilter = filtro;
        set.setFilterParams(valori);
        set.m_strSort = QStringLiteral("ID");
        // One forward pass without writing is all the loop needs. Edits made later load the
        // article anew and do not use this recordset.
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        CDomainArticolo article(GetDatabase());
        // A single domain object is filled again for each record, so nothing may keep a reference
        // to it beyond its own turn.
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i) {
            article.FromRecordset(set);
            GestisciElementoLista(i, article, true);
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// Rewrites the cells whose values can move together when one price changes: costs, purchase
// discounts, mark-up, prices and margin. The sale discounts and the VAT rate are left out, since
// the price setters used in OnListEndLabelEdit do not aim at them. The margin is computed from net
// cost and sale price each time.
void CDlgListaArticoli2::RiscriviPrezzi(int row, const CDomainArticolo& a) {
    using lista_articoli2::testoDecimale;
    m_List.SetItemText(row, eCostoListino, testoDecimale(a.Get_PREZZO_ACQ_LISTINO_EURO()));
    m_List.SetItemText(row, eSconto1, testoDecimale(a.Get_SCONTO_1()));
    m_List.SetItemText(row, eSconto2, testoDecimale(a.Get_SCONTO_2()));
    m_List.SetItemText(row, eSconto3, testoDecimale(a.Get_SCONTO_3()));
    m_List.SetItemText(row, eSconto4, testoDecimale(a.Get_SCONTO_4()));
    m_List.SetItemText(row, eCostoNetto, testoDecimale(a.Get_PREZZO_ACQ_PZ_EURO()));
    m_List.SetItemText(row, eRicarico, testoDecimale(a.Get_RICARICO()));
    m_List.SetItemText(row, ePrezzoVendita, testoDecimale(a.Get_PREZZO_PZ_EURO()));
    m_List.SetItemText(row, ePrezzoIvato, testoDecimale(a.Get_PREZZO_PZ_EURO_IVATO()));
    m_List.SetItemText(row, eMargine,
                       testoDecimale(a.CalcolaMargine(a.Get_PREZZO_ACQ_PZ_EURO(), a.Get_PREZZO_PZ_EURO())));
}

// Writes a complete row from an article, either as a new row or over an existing one. Search,
// reread and new article all pass through here, so a new column has to be filled in this method to
// appear in each of these cases.
void CDlgListaArticoli2::GestisciElementoLista(int row, const CDomainArticolo& a, bool insert) {
    using lista_articoli2::testoDecimale;
    // The list decides where the new item goes, so the index it returns replaces the requested
    // one; the remaining cells must go to that row.
    if (insert)
        row = m_List.InsertItem(row, a.Get_ID());
    else
        m_List.SetItemText(row, eCodice, a.Get_ID());
    if (a.Get_F_PUBBLICA() == 0)
        m_List.SetItemBkColor(row, eCodice, NOT_PUBBLICA_COLOR);
    m_List.SetItemText(row, eDescrizione, a.Get_DESCRIZIONE());
    m_List.SetItemText(row, eCodiceEan, a.Get_CODICE_EAN());
    m_List.SetItemText(row, ePezziConfezione, a.Get_PEZZI_X_CONFEZIONE());
    m_List.SetItemText(row, eUm, a.Get_UM());
    RiscriviPrezzi(row, a);
    m_List.SetItemText(row, eIva, a.Get_ID_IVA());
    m_List.SetItemText(row, eScontoVend1, testoDecimale(a.Get_SCONTO_VEND1()));
    m_List.SetItemText(row, eScontoVend2, testoDecimale(a.Get_SCONTO_VEND2()));
    m_List.SetItemText(row, eScontoVend3, testoDecimale(a.Get_SCONTO_VEND3()));
    m_List.SetItemText(row, eScontoVend4, testoDecimale(a.Get_SCONTO_VEND4()));
    m_List.SetItemText(row, eReparto, a.Get_DESCRIZIONE_REPARTO());
    m_List.SetItemText(row, eCategoria, a.Get_DESCRIZIONE_CATEGORIA());
    m_List.SetItemText(row, eFamiglia, a.Get_DESCRIZIONE_FAMIGLIA());
    m_List.SetItemText(row, eGruppo, a.Get_DESCRIZIONE_GRUPPO());
    m_List.SetItemText(row, eFormulaCostoNetto, a.Get_FOR_COSTO_NETTO_DESCRIZIONE());
    // Formula cells carry the formula's id beside the visible description, because the drop-down
    // identifies its formula items by id. AssociaFormula writes the same pair.
    m_List.SetItemData(row, eFormulaCostoNetto, static_cast<DWORD>(a.Get_FOR_COSTO_NETTO_ID()));
    m_List.SetItemText(row, eFormulaPrezzoVendita, a.Get_FOR_PREZZO_VENDITA_DESCRIZIONE());
    m_List.SetItemData(row, eFormulaPrezzoVendita, static_cast<DWORD>(a.Get_FOR_PREZZO_VENDITA_ID()));
    // Keeps the code under which the article is stored. The visible code can be changed by the
    // user, so database access goes by this cell.
    m_List.SetItemText(row, eCodiceOld, a.Get_ID());
}

// Lets a discount from 0 to 100 pass, both limits included, and asks about any other: 100 goes
// through, while 100.01 and -5 raise the question. The two answers for all set flags that serve a
// formula run over many rows, and ApplicaFormula clears them when the run ends.
bool CDlgListaArticoli2::ConfermaSconto(int column, const Decimal& value) {
    if (m_accettaTutti || (value >= Decimal(0) && value <= Decimal(100)))
        return true;
    // The purchase discounts come before the sale discounts in the enum, so one comparison tells
    // them apart. For the column eScontoVend1 + 2 the number is 3 and the message names it "vend.
    // 3".
    const bool vendita = column >= eScontoVend1;
    const int numero = vendita ? column - eScontoVend1 + 1 : column - eSconto1 + 1;
    const QString testo =
        QStringLiteral("ATTENZIONE!\n\nLo sconto %1%2 (%3%) non ha un valore compreso tra 0% e 100%.\n\n"
                       "Sicuri di voler continuare?")
            .arg(vendita ? QStringLiteral("vend. ") : QString())
            .arg(numero)
            .arg(value.ToRoundedString(m_precisioneSconti, -1, false));
    switch (AfxMessageBox(testo, MB_YESNOYESTOALLNOTOALL | MB_ICONEXCLAMATION | MB_DEFBUTTON4)) {
    case IDYES:
        return true;
    case IDYESTOALL:
        m_accettaTutti = true;
        m_fermaTutti = false;
        return true;
    // Refuses this value and also sets the stop flag, which the loop in ApplicaFormula tests
    // before its next row.
    case IDNOTOALL:
        m_accettaTutti = false;
        m_fermaTutti = true;
        return false;
    // A plain no, or a closed box, refuses only this value; a running formula goes on to the next
    // row and may ask again.
    default:
        return false;
    }
}

// Validates and saves one edited cell. Returning 1 lets the list keep the typed text, and 0 makes
// it drop that text. The article is loaded from the database before the change, so the save starts
// from the stored values and not from what the row shows. Formula results arrive here too, and so
// obey the same checks.
int CDlgListaArticoli2::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // No text means that the edit was abandoned, so there is nothing to check or save.
    if (!info.item.pszText)
        return 1;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    const QString text = *info.item.pszText;
    CDomainArticolo a(GetDatabase());
    try {
        const QString codice = m_List.GetItemText(row, eCodiceOld);
        a.Set_ID(codice);
        // The load also finds an article by its alternative code: only the row's own counts.
        if (!a.DB_Load() || a.Get_ID() != codice) {
            AfxMessageBox(QStringLiteral("Articolo non più presente in archivio."), MB_ICONEXCLAMATION);
            return 0;
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 0;
    }
    Decimal value;
    // The number columns run from list cost to margin. VAT lies within that range but holds a text
    // chosen from a drop-down, so it has to be excluded, or every choice would fail as a number.
    const bool numero = (column >= eCostoListino && column <= eMargine && column != eIva);
    if (numero && !lista_articoli2::leggiNumero(text, value)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nValore numerico non valido."), MB_ICONEXCLAMATION);
        return 0;
    }
    // Set by the cases whose setter may recalculate other prices; it makes the row's price cells
    // follow after the save.
    bool prezzi = false;
    // The chosen drop-down entry, null for the empty first item.
    const SVoce* scelta = nullptr;
    // Formula items carry the formula's id and the other items their position, so the two kinds
    // need different lookups. The 0 of the empty item is ruled out for formulas explicitly.
    if (const int cache = CacheDiColonna(column); cache == eCacheFormule) {
        for (const SVoce& v : m_cache[cache])
            if (info.item.lParam != 0 && v.id.toLong() == static_cast<long>(info.item.lParam))
                scelta = &v;
    } else if (cache >= 0) {
        // Undoes the + 1 from RiempiTendina. The empty item's 0 becomes -1, which the range test
        // rejects, so scelta stays null.
        const qsizetype i = static_cast<qsizetype>(info.item.lParam) - 1;
        if (i >= 0 && i < m_cache[cache].size())
            scelta = &m_cache[cache][i];
    }
    // A case that ends with break relies on the common save after the switch. A case that returns
    // has either refused the value or done its own writing.
    switch (column) {
    case eUm:
    case eReparto:
        // The empty item leaves the value as it is.
        if (!scelta)
            return 0;
        if (column == eUm)
            a.Set_UM(scelta->id);
        else
            a.Set_ID_REPARTO(scelta->id);
        break;
    case eIva:
        if (!scelta) {
            AfxMessageBox(
                QStringLiteral(
                    "ATTENZIONE!\n\nÈ necessario inserire un'aliquota I.V.A. associata all'articolo."),
                MB_ICONEXCLAMATION);
            return 0;
        }
        // The VAT-inclusive price stays as stored.
        a.Set_ID_IVA(scelta->id);
        break;
    // Category, family and group may be cleared, unlike unit, department and VAT: the empty item
    // stores an empty id.
    case eCategoria:
        a.Set_ID_CATEGORIA(scelta ? scelta->id : QString());
        break;
    case eFamiglia:
        a.Set_ID_FAMIGLIA(scelta ? scelta->id : QString());
        break;
    case eGruppo:
        a.Set_ID_GRUPPO(scelta ? scelta->id : QString());
        break;
    case eFormulaCostoNetto:
    case eFormulaPrezzoVendita: {
        // No formula is stored as -1. Anything below 1 is turned into that value, so the empty
        // item removes the association.
        const long id = scelta ? scelta->id.toLong() : -1;
        if (column == eFormulaCostoNetto)
            a.Set_FOR_COSTO_NETTO_ID(id >= 1 ? id : -1);
        else
            a.Set_FOR_PREZZO_VENDITA_ID(id >= 1 ? id : -1);
        break;
    }
    // The code is the record's key, so it cannot go through the article's normal save; the rename
    // runs its own update and its result goes straight back to the list.
    case eCodice:
        return RinominaArticolo(row, text);
    // The code can change on the way: blanks are cut, letters become capitals, and ControllaEan
    // may add a leading zero through the reference. Typing 012345678905 and accepting the
    // conversion saves 0012345678905.
    case eCodiceEan: {
        QString ean = text.trimmed().toUpper();
        if (!ControllaEan(ean, a.Get_ID()))
            return 0;
        a.Set_CODICE_EAN(ean);
        if (!a.DB_Edit())
            return 0;
        if (ean != text) {
            // The converted code goes into the cell in place of the typed one.
            m_List.SetItemText(row, eCodiceEan, ean);
            return 0;
        }
        return 1;
    }
    case eDescrizione:
        if (text.isEmpty()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\nÈ necessario inserire una descrizione dell'articolo."),
                          MB_ICONEXCLAMATION);
            return 0;
        }
        a.Set_DESCRIZIONE(text);
        break;
    case ePezziConfezione:
        a.Set_PEZZI_X_CONFEZIONE(text);
        break;
    case eCostoListino:
        a.Set_PREZZO_ACQ_LISTINO_EURO(value, true, true);
        prezzi = true;
        break;
    case eSconto1:
    case eSconto2:
    case eSconto3:
    case eSconto4:
        // The question comes before the setter, so a refused discount neither triggers a
        // recalculation nor reaches the database.
        if (!ConfermaSconto(column, value))
            return 0;
        if (column == eSconto1)
            a.Set_SCONTO_1(value, true);
        else if (column == eSconto2)
            a.Set_SCONTO_2(value, true);
        else if (column == eSconto3)
            a.Set_SCONTO_3(value, true);
        else
            a.Set_SCONTO_4(value, true);
        prezzi = true;
        break;
    case eCostoNetto:
        a.Set_PREZZO_ACQ_PZ_EURO(value, true, true);
        prezzi = true;
        break;
    case eRicarico:
        a.Set_RICARICO(value, true);
        prezzi = true;
        break;
    case ePrezzoVendita:
        a.Set_PREZZO_PZ_EURO(value, true);
        prezzi = true;
        break;
    case ePrezzoIvato:
        a.Set_PREZZO_PZ_EURO_IVATO(value, true);
        prezzi = true;
        break;
    // A sale discount is stored without recalculating other prices, so the price flag stays off
    // and only the edited cell changes.
    case eScontoVend1:
    case eScontoVend2:
    case eScontoVend3:
    case eScontoVend4:
        if (!ConfermaSconto(column, value))
            return 0;
        if (column == eScontoVend1)
            a.Set_SCONTO_VEND1(value);
        else if (column == eScontoVend2)
            a.Set_SCONTO_VEND2(value);
        else if (column == eScontoVend3)
            a.Set_SCONTO_VEND3(value);
        else
            a.Set_SCONTO_VEND4(value);
        break;
    case eMargine:
        // A margin of 0 is accepted and one of 100 is refused. SetMargine is called only for a
        // value within the range and can still refuse it; either way nothing has been saved.
        if (value < Decimal(0) || value >= Decimal(100) || !a.SetMargine(value, true)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nMargine non valido."), MB_ICONEXCLAMATION);
            return 0;
        }
        prezzi = true;
        break;
    default:
        return 0;
    }
    // A write that fails keeps the old text (the article's write shows a database error itself).
    if (!a.DB_Edit())
        return 0;
    // The other price cells change only after the save has succeeded, so the row does not show
    // recalculated prices that were not stored.
    if (prezzi)
        RiscriviPrezzi(row, a);
    return 1;
}

// Prepares the editor, whose widget arrives in lParam. Drop-downs are filled first; what follows
// concerns text editors only. It returns 0 in every case, so the edit goes ahead.
int CDlgListaArticoli2::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    RiempiTendina(info.item.iItem, info.item.iSubItem, reinterpret_cast<QWidget*>(info.item.lParam));
    auto* edit = qobject_cast<QLineEdit*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!edit)
        return 0;
    // Limits the length while typing: 20 characters for the article code and 13 for the EAN, the
    // longest form that ControllaEan knows.
    if (info.item.iSubItem == eCodice)
        edit->setMaxLength(20);
    else if (info.item.iSubItem == eCodiceEan) {
        edit->setMaxLength(13);
        // Turns typed letters into capitals. textEdited is emitted for the user's input but not
        // for setText, so the handler does not call itself. setText moves the cursor to the end,
        // hence the saved position. With the editor as context object, the connection ends when
        // the editor is destroyed.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
            const int pos = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(pos);
        });
    }
    return 0;
}

// Changes an article's key. An empty or unchanged code returns 0 without touching the database; a
// failed update is rolled back, and both code cells keep the old value.
int CDlgListaArticoli2::RinominaArticolo(int row, const QString& nuovo) {
    const QString vecchio = m_List.GetItemText(row, eCodiceOld);
    if (nuovo.isEmpty() || nuovo == vecchio)
        return 0;
    CDatabase* db = GetDatabase();
    try {
        db->BeginTrans();
        // Every key that refers to the article keeps it from being renamed (the engine refuses).
        db->ExecuteSQL(QStringLiteral("UPDATE ARTICOLO SET ID = ? WHERE ID = ?"), {nuovo, vecchio});
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 0;
    }
    // The key cell follows once the change is committed. Later edits, the stock panel and deletion
    // look the article up by it and would otherwise search for a code that no longer exists.
    m_List.SetItemText(row, eCodiceOld, nuovo);
    return 1;
}

// Judges a code by its length and lets the user keep one that fails its check. It returns false
// when the code must not be saved, and may change ean, so the caller has to save the returned
// text. An empty code is accepted at once and skips the uniqueness check.
bool CDlgListaArticoli2::ControllaEan(QString& ean, const QString& articolo) {
    if (ean.isEmpty())
        return true;
    // The second button, No, is the default, so Enter alone does not accept a doubtful code.
    auto chiedi = [this](const QString& testo) {
        return AfxMessageBox(testo, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
    };
    const QString dimensione =
        QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN di DIMENSIONE non "
                       "riconosciuta.\nQuesto non può essere un "
                       "EAN 13, UPC-A, EAN 8, Code 32 valido.\nContinuare con la modifica del codice EAN?");
    bool ok = true;
    switch (ean.size()) {
    case 4:
    case 7: {
        // Codes of 4 or 7 characters pass without a question when they are digits only. The
        // comparison accepts just 0 to 9, where QChar::isDigit would also take digits of other
        // scripts.
        bool cifre = true;
        for (QChar c : ean)
            cifre = cifre && c >= u'0' && c <= u'9';
        ok = cifre || chiedi(dimensione);
        break;
    }
    case 8:
        ok = CEANCode::IsValidEAN8(ean) ||
             chiedi(QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN 8 non valido.\n"
                                   "Continuare con la modifica del codice EAN?"));
        break;
    case 9:
    case 10:
        ok = CCode32::IsValidCode32(ean, false) ||
             chiedi(QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice Code 32 non valido.\n"
                                   "Continuare con la modifica del codice Code 32?"));
        break;
    // Declining the conversion is not a refusal: ok stays true and the code is kept with 12
    // digits. The leading zero makes a valid EAN-13, because it adds nothing to the weighted sum
    // and the other digits keep their weights, so the check digit still fits.
    case 12:
        if (!CEANCode::IsValidUPCA(ean))
            ok = chiedi(dimensione);
        else if (chiedi(QStringLiteral("ATTENZIONE!\n\nIl codice EAN inserito sembra essere un codice UPC-A "
                                       "valido.\nQuesto tipo di codice può essere convertito in un codice "
                                       "EAN-13.\n\nSi vuole procedere con la conversione?")))
            ean.prepend(u'0');
        break;
    case 13:
        ok = CEANCode::IsValidEAN13(ean) ||
             chiedi(QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN 13 non valido.\n"
                                   "Continuare con la modifica del codice EAN?"));
        break;
    // Any other length, such as 5 or 11, belongs to no known kind of code and needs the user's
    // consent.
    default:
        ok = chiedi(dimensione);
    }
    if (!ok)
        return false;
    // The uniqueness check comes last, so that it sees the code in its converted form. It applies
    // only when the setting asks for it, and unlike the checks above it cannot be overruled.
    if (CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/articolo/codiceeanunico")) != 0) {
        try {
            CProcessCheckCodiceEANUnico check(this, GetDatabase());
            // The article's own code goes along with the EAN, so the check knows which article the
            // EAN is meant for.
            check.SetCodice(articolo);
            check.SetCodiceEAN(ean);
            if (!check.Run()) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl codice EAN inserito è già associato\nad un "
                                             "articolo presente nel database.\n\nModificare il codice EAN."),
                              MB_ICONEXCLAMATION);
                return false;
            }
        } catch (const CDBException& e) {
            // When the check cannot be carried out the code is refused, since its uniqueness is
            // unknown.
            CMessageBoxUtility::AfxMessageBox(this, e);
            return false;
        }
    }
    return true;
}

// Shows the stock of one article for the user's company and the current year. The values start at
// zero with no date, so an empty code, a missing record and an error all show the same panel and
// nothing is left from the previous row.
void CDlgListaArticoli2::ShowDisponibilitaArticolo(const QString& articleId) {
    Decimal valori[3] = {Decimal(0), Decimal(0), Decimal(0)};
    QString data;
    if (!articleId.isEmpty()) {
        const long societa = CLoggedUser::Current().GetIDSOCIETA();
        const QDate oggi = CClock::Now().date();
        try {
            CSqlStatement q(GetDatabase(), QStringLiteral(
                "SELECT ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO "
                "FROM ARTICOLO_ESISTENZA WHERE (ID_ARTICOLO = ?) AND (ID_SOCIETA = ?) AND "
                "(ANNO = ?)"));
            // An invalid clock date is sent as the year "-1", so the query simply finds no stock
            // for a real year.
            q.Open({articleId, qlonglong(societa), oggi.isValid() ? QString::number(oggi.year()) : QStringLiteral("-1")});
            if (q.Next()) {
                // The quantities are read as text in invariant notation, which avoids a detour
                // through binary floating point.
                for (int i = 0; i < 3; ++i)
                    valori[i] = Decimal(q.Value(i).toString(), LOCALE_INVARIANT);
                if (!q.Value(3).isNull())
                    data = q.Value(3).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            }
        } catch (const CDBException&) {
            // The panel keeps zeros and no date.
            for (Decimal& v : valori)
                v = Decimal(0);
            data.clear();
        }
    }
    // Rounds to the places the fields were set up with, whether the values come from the database
    // or are the zeros from above.
    for (int i = 0; i < 3; ++i) {
        valori[i].Round3(m_precisioneQuantita);
        m_editGiacenze[i]->Set_Number(valori[i]);
    }
    m_editDataArrivo->setText(data);
}

// Refreshes one row after its article was changed elsewhere. If no record has that code any more,
// the row is left as it is.
void CDlgListaArticoli2::RileggiRiga(int row, const QString& code) {
    try {
        CArticoloCompletoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({code});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            CDomainArticolo article(GetDatabase());
            article.FromRecordset(set);
            GestisciElementoLista(row, article, false);
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CDlgListaArticoli2::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    QString saved;
    // The card may save the article under another code and reports it in saved. The row is reread
    // by that code, or by its present one when none is reported.
    if (ApriSchedaArticolo(this, GetDatabase(), m_List.GetItemText(row, eCodiceOld), 2, -1, &saved))
        RileggiRiga(row, saved.isEmpty() ? m_List.GetItemText(row, eCodiceOld) : saved);
}

// Offers an empty new article or a copy of the selected one. The action's data is the command
// number for ComandoNuovo, which ignores the 0 of the closing entry; a dismissed menu returns
// null.
void CDlgListaArticoli2::OnEventNew() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Nuovo articolo"))->setData(1);
    QAction* duplica = menu.addAction(QStringLiteral("Duplica articolo"));
    duplica->setData(4);
    duplica->setEnabled(GetListSelectedItem() >= 0);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(0);
    // The menu opens below the button with id 100; if the dialog has no such control, it opens at
    // the mouse cursor.
    QWidget* bottone = CDialogItem::Find(this, 100);
    const QPoint dove = bottone ? bottone->mapToGlobal(bottone->rect().bottomLeft()) : QCursor::pos();
    if (QAction* scelta = menu.exec(dove))
        ComandoNuovo(scelta->data().toInt());
}

// Command 1 opens an empty card and 4 a copy of the selected article. The row is tested again for
// 4, because the method does not rely on the menu having disabled the entry.
void CDlgListaArticoli2::ComandoNuovo(int command) {
    if (command != 1 && command != 4)
        return;
    const int row = GetListSelectedItem();
    if (command == 4 && row < 0)
        return;
    CDlgArticolo scheda(this, GetDatabase(), -1);
    scheda.SetOperation(command == 1 ? eOperationInsert : eOperationNew);
    // The stored code names the article to copy; the visible code cell may hold a text still being
    // edited.
    if (command == 4)
        scheda.SetCodiceArticolo(m_List.GetItemText(row, eCodiceOld));
    // The new article starts in the classification the filters show.
    if (m_beanTipoArticolo->GetID() != -1)
        scheda.SetTipoArticolo(m_beanTipoArticolo->GetID());
    if (!m_beanReparto->GetID().isEmpty())
        scheda.SetRepartoCodice(m_beanReparto->GetID());
    if (!m_beanCategoria->GetID().isEmpty())
        scheda.SetCategoriaCodice(m_beanCategoria->GetID());
    if (!m_beanFamiglia->GetID().isEmpty())
        scheda.SetFamigliaCodice(m_beanFamiglia->GetID());
    if (!m_beanGruppo->GetID().isEmpty())
        scheda.SetGruppoCodice(m_beanGruppo->GetID());
    if (scheda.DoModal() != IDOK)
        return;
    // The saved article is read again from the database, so the row shows stored values. It goes
    // in at the top, whatever the sort order and the search texts, and becomes the only selected
    // row, so the user sees it at once.
    const QString codice = scheda.GetCodiceArticolo();
    try {
        CArticoloCompletoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({codice});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            CDomainArticolo article(GetDatabase());
            article.FromRecordset(set);
            GestisciElementoLista(0, article, true);
            m_List.UnselectAllItems();
            m_List.SelectItem(0, true);
            m_List.EnsureVisible(0, false);
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// Remembers the chosen article's stored code. Without a selected row the previous value stays as
// it was.
void CDlgListaArticoli2::OnEventSelect() {
    if (!UpdateData(TRUE))
        return;
    const int row = GetListSelectedItem();
    if (row >= 0)
        m_codiceSelezionato = m_List.GetItemText(row, eCodiceOld);
}

// Opens the selected article's card for viewing; the row is not read again afterwards, as it is in
// OnEventUpdate.
void CDlgListaArticoli2::OnEventView() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        ApriSchedaArticolo(this, GetDatabase(), m_List.GetItemText(row, eCodiceOld), 3, -1);
}

// Deletes in steps that each can stop the next: the user's consent, the check for uses, then the
// deletion in a transaction. The row leaves the list only after the commit.
void CDlgListaArticoli2::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString code = m_List.GetItemText(row, eCodiceOld);
    if (AfxMessageBox(QStringLiteral("Eliminare l'articolo: %1?").arg(code),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    CDatabase* db = GetDatabase();
    // The check for uses can throw before any transaction has begun, so the handler rolls back
    // only when this flag says that one was started.
    bool transazione = false;
    try {
        // An article that lines, lots or bills of materials use stays, with the reason.
        const QString uso = ArticoloInUso(db, code);
        if (!uso.isEmpty()) {
            AfxMessageBox(uso, MB_ICONEXCLAMATION);
            return;
        }
        db->BeginTrans();
        transazione = true;
        db->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO WHERE ID = ?"), {code});
        db->CommitTrans();
    } catch (const CDBException& e) {
        if (transazione)
            db->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    m_List.DeleteItem(row);
}

// ---------------------------------------------------------------------------------------
// Price formulas

namespace lista_articoli2 {

// The menu label of a column's variable (the text before the variable in brackets).
QString etichettaCampo(int column) {
    using L = CDlgListaArticoli2;
    switch (column) {
    case L::eCostoListino:
        return QStringLiteral("Costo listino (i.e.)");
    case L::eCostoNetto:
        return QStringLiteral("Costo netto (i.e.)");
    case L::eRicarico:
        return QStringLiteral("Ricarico");
    case L::ePrezzoVendita:
        return QStringLiteral("Prezzo vendita (i.e.)");
    case L::ePrezzoIvato:
        return QStringLiteral("Prezzo vendita (i.i.)");
    case L::eMargine:
        return QStringLiteral("Margine");
    default:
        // Discounts are numbered by their distance from the first one, so eSconto1 + 2 gives
        // "Sconto 3". Whatever reaches the last line is taken for a sale discount, so a new kind
        // of formula column needs its own case above.
        if (column >= L::eSconto1 && column <= L::eSconto4)
            return QStringLiteral("Sconto %1").arg(column - L::eSconto1 + 1);
        return QStringLiteral("Sconto vendita %1").arg(column - L::eScontoVend1 + 1);
    }
}

} // namespace lista_articoli2

// Returns a reference, so a field without a variable needs an object that outlives the call: the
// static empty string. ComandoFormula uses the empty result to tell a column from an unknown
// command.
const QString& CDlgListaArticoli2::FieldVar(int field) const {
    static const QString nessuna;
    const auto it = m_fieldVar.constFind(field);
    return it == m_fieldVar.cend() ? nessuna : *it;
}

// Collects the selected rows in ascending order. AssegnaAiSelezionati depends on that order when
// it deletes rows from the bottom up.
QList<int> CDlgListaArticoli2::RigheSelezionate() const {
    QList<int> righe;
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        righe << row;
    std::sort(righe.begin(), righe.end());
    return righe;
}

// The entries for fields carry a column number and the others a command number. ComandoFormula
// receives only the number, so the two ranges must not overlap.
void CDlgListaArticoli2::CostruisciMenuFormula(QMenu& menu) const {
    QMenu* campi = menu.addMenu(QStringLiteral("Aggiungi campo"));
    QList<int> colonne{eCostoListino};
    for (int i = 0; i < m_numeroSconti; ++i)
        colonne << eSconto1 + i;
    colonne << eCostoNetto << eRicarico << ePrezzoVendita << ePrezzoIvato;
    for (int i = 0; i < m_numeroSconti; ++i)
        colonne << eScontoVend1 + i;
    colonne << eMargine;
    for (int column : colonne)
        campi
            ->addAction(
                QStringLiteral("%1 [%2]").arg(lista_articoli2::etichettaCampo(column), FieldVar(column)))
            ->setData(column);
    // The commands that deal with formulas per article appear only when the matching setting is
    // not zero, in step with the columns that NascondiColonne shows.
    const struct {
        int comando;
        const char* testo;
        bool presente;
    } comandi[] = {
        {eApplicaSelezionati, "Applica agli elementi selezionati", true},
        {eApplicaTutti, "Applica a tutti gli elementi", true},
        {eControllaFormula, "Controlla formula", true},
        {eRichiamaFormula, "Richiama formula...", true},
        {eSalvaFormula, "Salva formula...", true},
        {eAssociaPrezzoVendita, "Associa formula al prezzo di vendita degli articoli selezionati...",
         m_formulaPrezzoVendita != 0},
        {eEseguiPrezzoVendita, "Esegui tutte le formule sui prezzi di vendita...",
         m_formulaPrezzoVendita != 0},
        {eAssociaCostoNetto, "Associa formula al costo netto degli articoli selezionati...",
         m_formulaCostoNetto != 0},
        {eEseguiCostoNetto, "Esegui tutte le formule sui costi netti...", m_formulaCostoNetto != 0},
    };
    for (const auto& c : comandi)
        if (c.presente)
            menu.addAction(QString::fromUtf8(c.testo))->setData(c.comando);
}

void CDlgListaArticoli2::OnBnClickedLa2FormulaMenu() {
    QMenu menu(this);
    CostruisciMenuFormula(menu);
    // exec blocks until the menu closes; the button is drawn pressed for that time and released by
    // hand afterwards.
    m_btnFormula->setDown(true);
    QAction* scelta = menu.exec(m_btnFormula->mapToGlobal(m_btnFormula->rect().bottomLeft()));
    m_btnFormula->setDown(false);
    // A dismissed menu gives null, and an action without data gives an invalid variant; neither
    // may be turned into command 0.
    if (scelta && scelta->data().isValid())
        ComandoFormula(scelta->data().toInt());
}

void CDlgListaArticoli2::ComandoFormula(int command) {
    switch (command) {
    case eApplicaSelezionati:
        ApplicaFormula(false);
        break;
    case eApplicaTutti:
        ApplicaFormula(true);
        break;
    case eControllaFormula:
        ControllaFormula(false);
        break;
    case eRichiamaFormula:
        RichiamaFormula();
        break;
    case eSalvaFormula:
        SalvaFormula();
        break;
    case eAssociaPrezzoVendita:
        AssociaFormula(eFormulaPrezzoVendita);
        break;
    case eAssociaCostoNetto:
        AssociaFormula(eFormulaCostoNetto);
        break;
    case eEseguiPrezzoVendita:
        EseguiFormula(eFormulaPrezzoVendita);
        break;
    case eEseguiCostoNetto:
        EseguiFormula(eFormulaCostoNetto);
        break;
    // Any other number is a column from the field menu. Its variable is added at the end of the
    // text, between blanks, wherever the cursor was: "CL*" and the first discount give "CL* SC1 ".
    // The cursor then moves to the end, ready for typing.
    default:
        if (!FieldVar(command).isEmpty()) {
            m_editFormula->setText(m_editFormula->text() + QLatin1Char(' ') + FieldVar(command) +
                                   QLatin1Char(' '));
            m_editFormula->setFocus();
            m_editFormula->setCursorPosition(static_cast<int>(m_editFormula->text().size()));
        }
    }
}

// Chooses the decimal places of a result by its target column. Mark-up gets one more than prices
// and margin one more than discounts: with 2 places for both settings, each of them is computed
// with 3. The default covers the discount columns.
int CDlgListaArticoli2::PrecisioneFormula(int field) const {
    CDatabase* db = GetDatabase();
    const int prezzi = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/prezzi"));
    const int sconti = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/sconti"));
    switch (field) {
    case eRicarico:
        return prezzi + 1;
    case eMargine:
        return sconti + 1;
    case eCostoListino:
    case eCostoNetto:
    case ePrezzoVendita:
    case ePrezzoIvato:
        return prezzi;
    default:
        return sconti;
    }
}

// Pairs every variable name with the row's present value. Hidden discount columns take part too,
// because the map holds all of them, and a cell that is empty or not a number counts as 0, so a
// formula can still be evaluated.
QList<std::pair<QString, Decimal>> CDlgListaArticoli2::ValoriRiga(int row) const {
    QList<std::pair<QString, Decimal>> valori;
    for (auto it = m_fieldVar.cbegin(); it != m_fieldVar.cend(); ++it) {
        Decimal value(0);
        if (!value.FromString(m_List.GetItemText(row, it.key()).trimmed(), LOCALE_INVARIANT))
            value = Decimal(0);
        valori.append({it.value(), value});
    }
    return valori;
}

bool CDlgListaArticoli2::ApplicaFormulaElemento(CFormulaContext& context, int row, int field) {
    Decimal result;
    // A row the formula cannot be computed for (a division by zero) keeps its values.
    if (!CFormulePrezzi::Calcola(context, ValoriRiga(row), result))
        return false;
    // The result is entered as a cell edit, so it goes through the checks, the save and the
    // recalculation in OnListEndLabelEdit. The return value only says that the formula could be
    // computed, not that the edit was accepted.
    m_List.EditItemText(row, field, lista_articoli2::testoDecimale(result));
    return true;
}

// Runs the formula in the edit box over the selected rows or over all of them and writes the
// results into the chosen column. Everything that can stop the whole run comes first: the target
// column, the syntax and the missing parameters. After that each row stands alone, and rows
// without a result are listed at the end.
void CDlgListaArticoli2::ApplicaFormula(bool all) {
    // Covers the placeholder at index 0 as well as -1, which a combo without a selection returns.
    if (m_comboFormula->currentIndex() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare la colonna su cui applicare la formula"),
                      MB_ICONEXCLAMATION);
        m_comboFormula->showPopup();
        return;
    }
    const int field = m_comboFormula->currentData().toInt();
    CFormulaContext context;
    context.SetFormula(m_editFormula->text());
    context.SetPrecision(PrecisioneFormula(field));
    QString errore;
    if (!CFormulePrezzi::SintassiCorretta(m_editFormula->text(), errore)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile applicare la formula:\nla formula non è "
                                     "corretta!!\nC'è un errore al carattere %1")
                          .arg(errore),
                      MB_ICONEXCLAMATION);
        return;
    }
    // A trial evaluation without row values finds the names the formula needs; status -1 leads to
    // the request for undefined ones. In "CL*K" both CL and K are undefined. CL is a column
    // variable that each row supplies, so it is removed, and the user is asked for K alone.
    context.Eval();
    if (context.GetStatus() == -1) {
        CDlgParametriFormula::CParametri parametri;
        context.GetUndefinedVariable(parametri);
        for (const QString& v : std::as_const(m_fieldVar))
            parametri.remove(v);
        if (!parametri.isEmpty()) {
            CDlgParametriFormula dlg(this, GetDatabase(), parametri);
            if (dlg.DoModal() != IDOK)
                return;
            // The values given by the user are added once and hold for every row of the run.
            context.AddVariable(parametri);
        }
    }
    QList<int> righe;
    if (all)
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            righe << row;
    else
        righe = RigheSelezionate();
    QStringList saltati;
    for (int row : std::as_const(righe)) {
        // Set when the user answers no to all for a discount; the rows already done keep their new
        // values.
        if (m_fermaTutti)
            break;
        if (!ApplicaFormulaElemento(context, row, field))
            saltati << m_List.GetItemText(row, eCodiceOld);
    }
    // Both answers apply to one run only. Cleared here, they cannot silence the question or stop
    // the loop the next time.
    m_fermaTutti = false;
    m_accettaTutti = false;
    QString testo = QStringLiteral("Operazione terminata");
    if (!saltati.isEmpty())
        testo += QStringLiteral("\n\nLa formula non è calcolabile per gli articoli seguenti, "
                                "rimasti invariati:\n") +
                 saltati.join(QLatin1Char('\n'));
    AfxMessageBox(testo, MB_ICONINFORMATION);
}

// Checks the syntax of the text in the formula box. With silent set, only the return value tells
// the result.
bool CDlgListaArticoli2::ControllaFormula(bool silent) {
    QString errore;
    if (!CFormulePrezzi::SintassiCorretta(m_editFormula->text(), errore)) {
        if (!silent)
            AfxMessageBox(QStringLiteral("La formula non è corretta:\nerrore al carattere <%1>").arg(errore),
                          MB_ICONINFORMATION);
        return false;
    }
    if (!silent)
        AfxMessageBox(QStringLiteral("La formula è corretta"), MB_ICONINFORMATION);
    return true;
}

void CDlgListaArticoli2::SalvaFormula() {
    CDlgFormula form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    // Type 1 is the type that CaricaCache selects, so a formula saved here can appear in the
    // drop-downs of the formula columns.
    form.SetTipoFormula(1);
    form.SetFormula(m_editFormula->text());
    form.DoModal();
}

void CDlgListaArticoli2::RichiamaFormula() {
    CDlgListaFormula lista(this, GetDatabase());
    lista.SetTipoFormula(1);
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK) {
        m_editFormula->setText(lista.GetFormula());
        m_editFormula->setFocus();
        m_editFormula->selectAll();
    }
    // Runs after a cancel as well, because formulas may have been changed in the list before it
    // was closed.
    CaricaArrayFormule();
}

void CDlgListaArticoli2::CaricaArrayFormule() {
    CaricaCache(eCacheFormule);
}

bool CDlgListaArticoli2::RicercaFormula(long id, CFormula& formula) const {
    return CFormulePrezzi::Cerca(m_formule, id, formula);
}

// Attaches a stored formula to the selected articles without computing any price; EseguiFormula
// does the computing. The rows are collected before the formula list opens, so the user is not
// sent to choose a formula for an empty selection.
void CDlgListaArticoli2::AssociaFormula(EListFields field) {
    const QList<int> righe = RigheSelezionate();
    if (righe.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nSelezionare almeno un articolo cui associare la formula!"),
            MB_ICONINFORMATION);
        return;
    }
    CDlgListaFormula lista(this, GetDatabase());
    lista.SetTipoFormula(1);
    lista.SetOperation(eOperationSelect);
    // The result is kept in a variable so that the formulas can be reloaded before it is tested;
    // changes made in the list count even when it is left with cancel.
    const int risultato = lista.DoModal();
    CaricaArrayFormule();
    if (risultato != IDOK)
        return;
    const long id = lista.GetId();
    const QString descrizione = lista.GetDescrizione();
    CProcessAssegnaArticoli assegna(this, GetDatabase());
    // Both texts take the formula's id first and the article's code second. They also set
    // F_MODIFICATO to 1 on each article they change.
    assegna.SetScrittura(
        field == eFormulaPrezzoVendita
            ? QStringLiteral("UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = ?, F_MODIFICATO = 1 "
                             "WHERE ID = ?")
            : QStringLiteral("UPDATE ARTICOLO SET ID_FORMULA_COSTO_NETTO = ?, F_MODIFICATO = 1 "
                             "WHERE ID = ?"),
        qlonglong(id));
    assegna.SetArticoli(CodiciRighe(righe));
    // An article deleted meanwhile matches no row and is skipped.
    if (!assegna.Run()) {
        AfxMessageBox(QStringLiteral("Associazione formula non eseguita"), MB_ICONEXCLAMATION);
        return;
    }
    QList<int> cambiate;
    // GetCambiati returns positions in the list of codes, which was built in the order of righe,
    // so righe.at(i) is the matching grid row. With rows 3, 8 and 9 selected, a changed position
    // of 1 means row 8.
    for (int i : assegna.GetCambiati())
        cambiate << righe.at(i);
    // The cells change only once the database holds the association.
    for (int row : std::as_const(cambiate)) {
        m_List.SetItemText(row, field, descrizione);
        m_List.SetItemData(row, field, static_cast<DWORD>(id));
    }
    AfxMessageBox(QStringLiteral("Associazione formula terminata"), MB_ICONINFORMATION);
}

// Computes the formulas attached to articles, for the sale price or the net cost. It works on the
// articles in the database and not on the rows shown, so neither the search filters nor the
// selection limit it.
void CDlgListaArticoli2::EseguiFormula(EListFields field) {
    const bool vendita = field == eFormulaPrezzoVendita;
    CDatabase* db = GetDatabase();
    QList<CFormula> usate;
    try {
        usate = CFormulePrezzi::FormuleAssociate(db, vendita);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // Also reached after a database error, since the list is then still empty; the run ends here
    // in both cases.
    if (usate.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nNessuna formula è associata agli articoli.Impossibile "
                                     "eseguire le formuleOperazione interrotta."),
                      MB_ICONEXCLAMATION);
        return;
    }
    CFormulaContext context;
    context.SetPrecision(CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/prezzi")));
    // Every formula in use is checked before any article is changed, so one faulty formula stops
    // the whole run instead of leaving it half done. All of them go through one context, and
    // missing values are asked for once after the loop.
    for (const CFormula& f : std::as_const(usate)) {
        context.SetFormula(f.m_formula);
        context.Eval();
        QString errore;
        if (!CFormulePrezzi::SintassiCorretta(f.m_formula, errore)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa formula %1 non è corretta:\n\nc'è un errore al "
                                         "carattere %2")
                              .arg(f.m_descrizione, errore),
                          MB_ICONEXCLAMATION);
            return;
        }
    }
    CDlgParametriFormula::CParametri parametri;
    context.GetUndefinedVariable(parametri);
    // Without parameters the user gets an explicit question, with No as the default. Otherwise the
    // parameter dialog does the same duty: only its OK starts the run.
    if (parametri.isEmpty()) {
        if (AfxMessageBox(QStringLiteral("Eseguire le formule associate agli articoli?"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    } else {
        CDlgParametriFormula dlg(this, db, parametri);
        if (dlg.DoModal() != IDOK)
            return;
        context.AddVariable(parametri);
    }
    CWaitCursor wait;
    // The precisions each article's arithmetic reads are read once for the whole run.
    CConfigReader::CReadOnce impostazioni;
    // Stays false when the run throws, so the closing message reports a failure even though no
    // result came back.
    bool riuscita = false;
    try {
        QString errore;
        riuscita = CFormulePrezzi::Esegui(db, vendita, context, m_formule, errore);
        if (!errore.isEmpty())
            AfxMessageBox(errore, MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    if (riuscita)
        AfxMessageBox(QStringLiteral("Applicazione formule completata"), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("Applicazione formule fallita"), MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------------------
// Classification combos and bulk assignment

CBeanComboStringData& CDlgListaArticoli2::BeanRiga(ERigaClasse riga) const {
    // Indexed directly by the enum value, so the order must stay that of ERigaClasse, and no other
    // value may be passed in. The dialog owns the beans; the reference is good as long as the
    // dialog lives.
    CBeanComboStringData* beans[] = {m_beanReparto.get(), m_beanCategoria.get(), m_beanFamiglia.get(),
                                     m_beanGruppo.get(), m_beanIva.get()};
    return *beans[riga];
}

// Stores the new choice and passes it down the chain department, category, family, group. Each
// link is followed only if its setting is on: with department to category on and category to
// family off, a new department empties the category and leaves family and group alone. Memorizza
// must come first, because the next combo is limited by the stored id.
void CDlgListaArticoli2::SelectionChange(ERigaClasse riga) {
    // A following combo reloaded for the new choice, nothing selected.
    auto daCapo = [](CBeanComboStringData& bean) {
        // The id is cleared before loading, so a choice that belonged to the old parent is not
        // selected again in the new list.
        bean.SetID(QString());
        bean.Carica();
        bean.Seleziona();
    };
    switch (riga) {
    case eRigaReparto:
        m_beanReparto->Memorizza();
        if (m_associaReparto) {
            m_beanCategoria->SetReparto(m_beanReparto->GetID());
            daCapo(*m_beanCategoria);
            // The category has just been emptied, so the levels below it must follow; the
            // recursion gives them the same treatment as a choice made by the user.
            SelectionChange(eRigaCategoria);
        }
        break;
    case eRigaCategoria:
        m_beanCategoria->Memorizza();
        if (m_associaCategoria) {
            m_beanFamiglia->SetCategoria(m_beanCategoria->GetID());
            daCapo(*m_beanFamiglia);
            SelectionChange(eRigaFamiglia);
        }
        break;
    case eRigaFamiglia:
        m_beanFamiglia->Memorizza();
        if (m_associaFamiglia) {
            m_beanGruppo->SetFamiglia(m_beanFamiglia->GetID());
            daCapo(*m_beanGruppo);
            // The group is the last level, so there is nothing below to reload and storing the
            // empty choice ends the chain.
            m_beanGruppo->Memorizza();
        }
        break;
    case eRigaGruppo:
    case eRigaIva:
        BeanRiga(riga).Memorizza();
        break;
    }
}

// Reloads one combo and keeps its choice: the selection is stored, the entries are read again, and
// the stored id is selected in the new list.
void CDlgListaArticoli2::OnRicarica(ERigaClasse riga) {
    CBeanComboStringData& bean = BeanRiga(riga);
    bean.Memorizza();
    bean.Carica();
    bean.Seleziona();
    // After the reload the former entry may be gone, so the selection is stored anew. For category
    // and family this goes through SelectionChange, which also reloads the linked combos below and
    // leaves them without a choice.
    switch (riga) {
    case eRigaCategoria:
        SelectionChange(eRigaCategoria);
        break;
    case eRigaFamiglia:
        SelectionChange(eRigaFamiglia);
        CaricaCache(eCacheFamiglie);
        break;
    case eRigaGruppo:
    case eRigaIva:
        bean.Memorizza();
        break;
    default:
        break;
    }
}

// Opens the full list of a classification and takes its choice over into the filter. The combo is
// reloaded even without a choice, because the list may have been changed in the meantime.
void CDlgListaArticoli2::OnSeleziona(ERigaClasse riga) {
    QString codice;
    // The cast carries the number over unchanged, so ERigaClasse and the chooser's EClasse have to
    // list the classifications in the same order.
    const auto classe = scelta_classe::EClasse(riga);
    // The families limited to the chosen category, the groups to the chosen family, when so set.
    const bool perCategoria = classe == scelta_classe::eFamiglia && m_associaCategoria;
    const bool perFamiglia = classe == scelta_classe::eGruppo && m_associaFamiglia;
    const QString categoria = perCategoria ? m_beanCategoria->GetID() : QString();
    const QString famiglia = perFamiglia ? m_beanFamiglia->GetID() : QString();
    const bool scelto = scelta_classe::Scegli(this, GetDatabase(), classe, codice, nullptr,
                                              perCategoria ? &categoria : nullptr, perFamiglia ? &famiglia : nullptr);
    // The lists may have added, changed or deleted rows: combos and caches follow.
    BeanRiga(riga).CaricaESeleziona(scelto ? 1 : 0, codice);
    // Stores the selection as it is after the reload; department, category and family also pass it
    // down. Family, group and VAT then refresh their caches, so the drop-downs in the grid offer
    // the same entries as the list just visited.
    switch (riga) {
    case eRigaReparto:
    case eRigaCategoria:
        SelectionChange(riga);
        break;
    case eRigaFamiglia:
        SelectionChange(riga);
        CaricaCache(eCacheFamiglie);
        break;
    case eRigaGruppo:
        m_beanGruppo->Memorizza();
        CaricaCache(eCacheGruppi);
        break;
    case eRigaIva:
        m_beanIva->Memorizza();
        CaricaCache(eCacheIva);
        break;
    }
}

// Asks for a value and hands it to AssegnaAiSelezionati with the question to confirm. The
// selection is tested first, so nobody picks a value that has no article to go to.
void CDlgListaArticoli2::OnAssegna(ERigaClasse riga) {
    if (GetListSelectedItem() < 0) {
        AfxMessageBox(CStringTable::Load(lista_articoli2::kNessunArticolo), MB_ICONEXCLAMATION);
        return;
    }
    QString codice, descrizione;
    // Indexed by the classification, from department to group. VAT has no entry here and must be
    // handled, and left with return, before the array is used.
    static const char* const domande[] = {
        "Impostare il reparto %1 (%2) agli articoli selezionati?",
        "Impostare la categoria %1 (%2) agli articoli selezionati?",
        "Impostare la famiglia %1 (%2) agli articoli selezionati?",
        "Impostare il gruppo %1 (%2) agli articoli selezionati?",
    };
    if (riga == eRigaIva) {
        CDlgListaIva lista(this, GetDatabase());
        lista.SetOperation(eOperationSelect);
        if (lista.DoModal() != IDOK)
            return;
        // The rate as the VAT list shows it, in the user's notation.
        Decimal aliquota(0);
        // Starts as the raw text, so a rate that cannot be parsed is still shown as the list gave
        // it.
        QString testoAliquota = lista.GetAliquota();
        if (aliquota.FromString(lista.GetAliquota(), LOCALE_INVARIANT))
            testoAliquota = aliquota.ToRoundedString(
                CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/iva")), -1, false);
        // The same text serves the question and the changed VAT cells: an id of A with a rate
        // shown as 10 gives "A - 10%".
        const QString testo = QStringLiteral("%1 - %2%").arg(lista.GetId(), testoAliquota);
        AssegnaAiSelezionati(riga, lista.GetId(), testo,
                             QStringLiteral("Impostare l'aliquota iva %1 agli articoli selezionati?\n\nN.B.: "
                                            "i prezzi IVA inclusa NON verranno aggiornati.")
                                 .arg(testo));
        return;
    }
    // Both placeholders are filled by a single call to arg with two values. Qt replaces them in
    // one pass, so a "%1" inside a description would not be taken for a placeholder.
    if (scelta_classe::Scegli(this, GetDatabase(), scelta_classe::EClasse(riga), codice, &descrizione))
        AssegnaAiSelezionati(riga, codice, descrizione,
                             QString::fromUtf8(domande[riga]).arg(descrizione, codice));
}

// Runs a given update for the listed rows and appends the rows that changed to cambiate. They are
// added even when Run returns false, and entries already in the list are kept.
bool CDlgListaArticoli2::ScriviRighe(const QString& update, const QString& valore, const QList<int>& righe,
                                     QList<int>& cambiate) {
    CProcessAssegnaArticoli assegna(this, GetDatabase());
    assegna.SetScrittura(update, valore);
    assegna.SetArticoli(CodiciRighe(righe));
    const bool riuscita = assegna.Run();
    for (int i : assegna.GetCambiati())
        cambiate << righe.at(i);
    return riuscita;
}

// One code per row in the same order. The callers rely on this to turn the positions from
// GetCambiati back into grid rows.
QStringList CDlgListaArticoli2::CodiciRighe(const QList<int>& righe) const {
    QStringList codici;
    for (int row : righe)
        codici << m_List.GetItemText(row, eCodiceOld);
    return codici;
}

// Runs the confirmed assignment, then brings the grid into line with it. Run returning false ends
// the method before any cell is touched.
void CDlgListaArticoli2::AssegnaAiSelezionati(ERigaClasse riga, const QString& codice, const QString& testo,
                                              const QString& domanda) {
    // The grid column for each classification, in the order of ERigaClasse, because riga is used
    // as the index.
    static const int celle[] = {eReparto, eCategoria, eFamiglia, eGruppo, eIva};
    const QList<int> righe = RigheSelezionate();
    CProcessAssegnaArticoli assegna(this, GetDatabase());
    assegna.SetClasse(CProcessAssegnaArticoli::EClasse(riga), codice);
    assegna.SetDomanda(domanda);
    assegna.SetArticoli(CodiciRighe(righe));
    // An article deleted meanwhile matches no row: skipped, its row stays selected.
    if (!assegna.Run())
        return;
    QList<int> cambiate;
    for (int i : assegna.GetCambiati())
        cambiate << righe.at(i);
    // The cells change only once the database holds the new values.
    for (int row : std::as_const(cambiate)) {
        // Each changed row is scrolled into view and unselected, so that only the rows which were
        // not changed remain selected at the end.
        m_List.EnsureVisible(row, false);
        m_List.UnselectItem(row, false);
        m_List.SetItemText(row, celle[riga], testo);
    }
    // Rows that no longer match the active filter leave the list. With the filter on category A,
    // assigning B removes the changed rows, while assigning A, or having no filter, keeps them.
    // They are deleted from the last one up: of rows 2, 5 and 7, removing 2 first would move 5 to
    // 4 and the next deletion would hit the wrong row.
    const CBeanComboStringData& bean = BeanRiga(riga);
    if (!bean.IsNullID() && bean.GetID() != codice)
        for (int i = static_cast<int>(cambiate.size()) - 1; i >= 0; --i)
            m_List.DeleteItem(cambiate.at(i));
    AfxMessageBox(QStringLiteral("Operazione terminata"), MB_ICONINFORMATION);
}

// Finds an EAN, or a part of it, in three places: the records in CAPO, the alternative codes whose
// type is not 0, and the article itself. The caller passes the text in capitals, as the UPPER
// comparisons require.
void CDlgListaArticoli2::CriterioEan(const QString& ean, QStringList& criteri, QVariantList& valori) {
    const QString like = PartnerSearchText::Contains(ean);
    criteri << QStringLiteral("((ID IN (SELECT ID_ARTICOLO FROM CAPO WHERE %1)) OR "
                              "(ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE %2 "
                              "AND TIPO <> 0)) OR (%3))")
                   .arg(PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE_EAN)")),
                        PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE)")),
                        PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE_EAN)")));
    // One value for each of the three conditions. They are all the same pattern, but the number
    // must match, or the values of the criteria added after this one would shift.
    valori << like << like << like;
}
