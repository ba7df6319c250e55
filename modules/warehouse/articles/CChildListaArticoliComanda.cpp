/*
 * Lets the waiter search articles through five classification combos and three text fields, and
 * adds the clicked one to the order. OnEventPreLoad prepares fonts, columns and the "all" entries,
 * then OnEventPostLoad fills the combos. Each later choice is stored in its combo object, may
 * reload the levels below it, and ends in Ricerca, which rebuilds the whole list from the current
 * choices and texts. Columns, row writing and the cart step are borrowed from CChildListaArticoli,
 * so both panes must agree on its column constants and SELECT list.
 */
#include "warehouse/articles/CChildListaArticoliComanda.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListColumnFit.h"
#include "data/core/CConfigReader.h"
#include "data/warehouse/CDomainArticolo.h"
#include "framework/autowindows/CBeanCombo.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/CChildListaArticoli.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

IMPLEMENT_DYNAMIC(CChildListaArticoliComanda, IChildListaArticoli)

CChildListaArticoliComanda::CChildListaArticoliComanda(QWidget* parent, CDatabase* database, int idModulo)
    : IChildListaArticoli(IDD, parent, database, idModulo), m_comboTipo(database), m_comboReparto(database),
      m_comboCategoria(database), m_comboFamiglia(database), m_comboGruppo(database),
      m_List(new CDorvoListCtrl(this)) {
    // This pane has its own search box, so the ribbon is switched off as an option and its
    // existing widget is hidden too.
    SetOpzione(eRibbon, false);
    m_pRibbon->hide();
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    // The restaurant sells at the price with VAT: the waiter reads what the customer pays.
    SetPrezziIvati(true);

    auto* box = new QGroupBox(QStringLiteral("Ricerca articolo"), this);
    auto* grid = new QGridLayout(box);
    const auto combo = [this, box](int id) {
        auto* c = new CExtComboBox(box);
        CDialogItem::SetID(c, id);
        // No wider for a long classification name: the search fits the order's window.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
        return c;
    };
    // A length of 0 leaves the field unlimited, as for the description. The event filter is what
    // lets Enter start a search from the field.
    const auto edit = [this, box](int id, int length) {
        auto* e = new QLineEdit(box);
        CDialogItem::SetID(e, id);
        if (length > 0)
            e->setMaxLength(length);
        e->installEventFilter(this);
        return e;
    };
    m_cbTipo = combo(IDC_TIPO);
    m_cbReparto = combo(IDC_REPARTO);
    m_cbCategoria = combo(IDC_CATEGORIA);
    m_cbFamiglia = combo(IDC_FAMIGLIA);
    m_cbGruppo = combo(IDC_GRUPPO);
    m_editCodice = edit(IDC_CODICE, 20);
    m_editEAN = edit(IDC_EAN, 13);
    // Accepts digits only, and also an empty text, so the field can be cleared. The validator is
    // owned by the edit and goes away with it.
    m_editEAN->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editEAN));
    m_editDescrizione = edit(IDC_DESCRIZIONE, 0);
    auto* label = new QLabel(QStringLiteral("Reparto"), box);
    CDialogItem::SetID(label, IDC_LABEL_REPARTO);
    m_labelReparto = label;
    // Label and combo stay hidden until OnEventPreLoad shows them.
    m_labelReparto->hide();
    m_cbReparto->hide();
    grid->addWidget(new QLabel(QStringLiteral("Tipo"), box), 0, 0);
    grid->addWidget(m_cbTipo, 0, 1);
    grid->addWidget(m_labelReparto, 0, 2);
    grid->addWidget(m_cbReparto, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Categoria"), box), 1, 0);
    grid->addWidget(m_cbCategoria, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Famiglia"), box), 1, 2);
    grid->addWidget(m_cbFamiglia, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Gruppo"), box), 2, 0);
    grid->addWidget(m_cbGruppo, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Codice"), box), 0, 4);
    grid->addWidget(m_editCodice, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Codice EAN"), box), 1, 4);
    grid->addWidget(m_editEAN, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), box), 2, 4);
    grid->addWidget(m_editDescrizione, 2, 5);
    auto* avvia = new QPushButton(QStringLiteral("Avvia ricerca"), box);
    CDialogItem::SetID(avvia, IDC_AVVIA);
    avvia->setDefault(true);
    auto* cancella = new QPushButton(QStringLiteral("Cancella"), box);
    CDialogItem::SetID(cancella, IDC_CANCELLA);
    grid->addWidget(avvia, 0, 6);
    grid->addWidget(cancella, 1, 6);
    ContentLayout()->addWidget(box);
    CDialogItem::SetID(m_List, IDC_LISTA);
    ContentLayout()->addWidget(m_List, 1);
    // The name takes the width the other columns leave, whenever the list's width changes.
    m_List->viewport()->installEventFilter(this);

    connect(avvia, &QPushButton::clicked, this, [this] { Ricerca(); });
    connect(cancella, &QPushButton::clicked, this, [this] { OnCancella(); });
    // `activated` is emitted for a choice made by the user, not for a change made by code, so the
    // reloads in the cascades and in OnEventPostLoad do not start searches of their own.
    connect(m_cbTipo, &QComboBox::activated, this, [this] { OnSelTipo(); });
    connect(m_cbReparto, &QComboBox::activated, this, [this] { OnSelReparto(); });
    connect(m_cbCategoria, &QComboBox::activated, this, [this] { OnSelCategoria(); });
    connect(m_cbFamiglia, &QComboBox::activated, this, [this] { OnSelFamiglia(); });
    connect(m_cbGruppo, &QComboBox::activated, this, [this] { OnSelGruppo(); });
    // One add per gesture: a double click also delivers a click, which has added already.
    connect(m_List, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            CChildListaArticoli::AggiungiSelezionato(*this, *m_List);
    });
}

// The child widgets still exist while this body runs, so the list and the combos can be emptied
// before Qt deletes the controls.
CChildListaArticoliComanda::~CChildListaArticoliComanda() {
    m_List->DeleteAllItems();
    for (CBeanCombo* c : std::initializer_list<CBeanCombo*>{&m_comboReparto, &m_comboCategoria,
                                                            &m_comboFamiglia, &m_comboGruppo})
        c->Scarica();
}

BOOL CChildListaArticoliComanda::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent);
}

// Returns null when no control has the id or when the control found is not a CExtComboBox.
CExtComboBox* CChildListaArticoliComanda::GetCombo(int id) const {
    return qobject_cast<CExtComboBox*>(CDialogItem::Find(this, id));
}

// Ties each combo object to its control and moves the three texts between edits and members.
// Ricerca depends on it: its UpdateData(TRUE) call brings what was typed into m_strCodice,
// m_strEAN and m_strDescrizione.
void CChildListaArticoliComanda::DoDataExchange(CDataExchange* pDX) {
    IChildListaArticoli::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_cbTipo, m_comboTipo);
    DDX_BeanComboControl(pDX, m_cbReparto, m_comboReparto);
    DDX_BeanComboControl(pDX, m_cbCategoria, m_comboCategoria);
    DDX_BeanComboControl(pDX, m_cbFamiglia, m_comboFamiglia);
    DDX_BeanComboControl(pDX, m_cbGruppo, m_comboGruppo);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editEAN, m_strEAN);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
}

bool CChildListaArticoliComanda::OnEventPreLoad() {
    // No classification tables, no status bar, no ribbon: the pane has its own combos.
    m_fontGrande = font();
    m_fontGrande.setPixelSize(18);
    m_fontGrande.setBold(true);
    m_List->setFont(m_fontGrande);
    for (CBeanCombo* c : std::initializer_list<CBeanCombo*>{&m_comboTipo, &m_comboReparto, &m_comboCategoria,
                                                            &m_comboFamiglia, &m_comboGruppo})
        c->SetFont(&m_fontGrande);
    for (CExtComboBox* c : {m_cbTipo, m_cbReparto, m_cbCategoria, m_cbFamiglia, m_cbGruppo})
        c->setFont(m_fontGrande);
    m_List->SetThumbImageList(20);
    // IsPrezziIvati is true since the constructor, so the net price column is the one that gets
    // hidden.
    CChildListaArticoli::InserisciColonne(*m_List, true, IsPrezziIvati());
    // The widths the columns ask for, as inserted; the name's is what the others leave.
    m_larghezzeColonne.clear();
    // Taken right after insertion, before any fitting, so AdattaColonne has fixed starting values
    // to return to.
    for (int c = 0; c < m_List->GetColumnCount(); ++c)
        m_larghezzeColonne << m_List->GetColumnWidth(c);
    m_labelReparto->show();
    m_cbReparto->show();
    // The "all" entry carries -1 for the type and an empty string for the other levels. Ricerca
    // relies on exactly these values to leave a condition out, so they must change together with
    // its tests.
    m_comboTipo.AggiungiElementoNull(true, STR_TUTTI, -1);
    m_comboReparto.AggiungiElementoNull(true, STR_TUTTI, QString());
    m_comboCategoria.AggiungiElementoNull(true, STR_TUTTI, QString());
    m_comboFamiglia.AggiungiElementoNull(true, STR_TUTTI, QString());
    m_comboGruppo.AggiungiElementoNull(true, STR_TUTTI, QString());
    return true;
}

bool CChildListaArticoliComanda::OnEventPostLoad() {
    // Each combo is filled before its entry is selected, since there is nothing to select in an
    // empty one. The list type is spelled out because the five objects have different classes and
    // share only the CBeanCombo base.
    for (CBeanCombo* c : std::initializer_list<CBeanCombo*>{&m_comboTipo, &m_comboReparto, &m_comboCategoria,
                                                            &m_comboFamiglia, &m_comboGruppo}) {
        c->Carica();
        c->Seleziona();
    }
    return true;
}

// Works from the widths saved in OnEventPreLoad, not from the current ones, so repeated resizing
// does not add up. The description is passed as 0 and named as the column to stretch. A column
// without a saved width also counts as 0, because value() returns that beyond the end of the list.
void CChildListaArticoliComanda::AdattaColonne() {
    std::vector<int> larghezze;
    for (int c = 0; c < m_List->GetColumnCount(); ++c)
        larghezze.push_back(c == CChildListaArticoli::COL_DESCRIZIONE ? 0 : m_larghezzeColonne.value(c));
    list_column_fit::FitToWidth(*m_List,
                                {larghezze, CChildListaArticoli::COL_DESCRIZIONE, 0, m_List->font()});
}

bool CChildListaArticoliComanda::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed here: the event still goes on to the base class and the list.
    if (watched == m_List->viewport() && event->type() == QEvent::Resize)
        AdattaColonne();
    if (event->type() == QEvent::KeyPress &&
        (watched == m_editCodice || watched == m_editEAN || watched == m_editDescrizione)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Enter key and the one on the keypad count. Returning true consumes the
        // key, so it can't also press the default search button and run the query twice.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Ricerca();
            return true;
        }
    }
    return IChildListaArticoli::eventFilter(watched, event);
}

// Clears the texts in the members as well as in the edits and empties the list, but leaves the
// combos as chosen and starts no search.
void CChildListaArticoliComanda::OnCancella() {
    m_strCodice.clear();
    m_strEAN.clear();
    m_strDescrizione.clear();
    m_List->DeleteAllItems();
    m_editCodice->setText(QString());
    m_editEAN->setText(QString());
    m_editDescrizione->setText(QString());
}

// The type has no dependent levels, so it is only stored before searching.
void CChildListaArticoliComanda::OnSelTipo() {
    m_comboTipo.Memorizza();
    Ricerca();
}

// The choice is stored first, because GetID must already return the new department when the
// categories are filtered by it. The cascades never search themselves; the OnSel methods do so
// once at the end, so a change that reloads three combos still costs one article query.
void CChildListaArticoliComanda::CascataReparto() {
    m_comboReparto.Memorizza();
    // The configuration decides whether categories depend on departments. With 0 the chain stops
    // here, and category, family and group keep their choices.
    if (CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/categoria/associareparto")) !=
        0) {
        m_comboCategoria.SetReparto(m_comboReparto.GetID());
        // The previous category may not belong to the new department, so it is reset before the
        // reload. The level below must follow as well, hence the call to CascataCategoria: with
        // all three settings on, choosing a department reloads category, family and group in turn.
        m_comboCategoria.SetID(QString());
        m_comboCategoria.Carica();
        m_comboCategoria.Seleziona();
        CascataCategoria();
    }
}

void CChildListaArticoliComanda::CascataCategoria() {
    m_comboCategoria.Memorizza();
    // Each level has its own setting. If this one is 0 while the one above is on, a new department
    // reloads the categories but leaves family and group untouched.
    if (CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/famiglia/associacategoria")) !=
        0) {
        m_comboFamiglia.SetCategoria(m_comboCategoria.GetID());
        m_comboFamiglia.SetID(QString());
        m_comboFamiglia.Carica();
        m_comboFamiglia.Seleziona();
        CascataFamiglia();
    }
}

void CChildListaArticoliComanda::CascataFamiglia() {
    m_comboFamiglia.Memorizza();
    if (CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/gruppo/associafamiglia")) != 0) {
        m_comboGruppo.SetFamiglia(m_comboFamiglia.GetID());
        m_comboGruppo.SetID(QString());
        m_comboGruppo.Carica();
        m_comboGruppo.Seleziona();
        // As the last level it has no cascade of its own, so the reset choice is stored here;
        // otherwise the search could still use the group chosen before.
        m_comboGruppo.Memorizza();
    }
}

void CChildListaArticoliComanda::OnSelReparto() {
    CascataReparto();
    Ricerca();
}

void CChildListaArticoliComanda::OnSelCategoria() {
    CascataCategoria();
    Ricerca();
}

void CChildListaArticoliComanda::OnSelFamiglia() {
    CascataFamiglia();
    Ricerca();
}

void CChildListaArticoliComanda::OnSelGruppo() {
    m_comboGruppo.Memorizza();
    Ricerca();
}

// Rebuilds the list from scratch. If the exchange of the fields fails, it returns before touching
// anything and the earlier result stays on screen.
void CChildListaArticoliComanda::Ricerca() {
    if (!UpdateData(TRUE))
        return;
    // Qt keeps override cursors on a stack, so this call needs exactly one restore on each way
    // out, the error path included.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_List->DeleteAllItems();
    QStringList parts;
    QVariantList valori;
    // A restaurant's order never takes a fuel.
    parts << QStringLiteral("(ID_TIPO_ARTICOLO IS NULL OR ID_TIPO_ARTICOLO <> ?)");
    // Conditions and values grow in step, because the placeholders are bound by position. With
    // type 2 and group "A" the text has three placeholders, and the values are the fuel type, 2
    // and "A". The NULL test in the condition is needed since `<>` is not true for NULL in SQL,
    // and articles without a type would vanish.
    valori << qlonglong(CDomainArticolo::kTipoCarburante);
    // The test is >= 0 because -1 stands for all types, so a type with id 0 would still be
    // filtered.
    if (m_comboTipo.GetID() >= 0) {
        parts << QStringLiteral("ID_TIPO_ARTICOLO = ?");
        valori << qlonglong(m_comboTipo.GetID());
    }
    // The table holds pointers to the stored ids, and an empty id adds no condition. The levels
    // are independent here: a group can be searched without a family.
    const std::pair<const char*, const QString*> livelli[] = {{"ID_REPARTO = ?", &m_comboReparto.GetID()},
                                                              {"ID_CATEGORIA = ?", &m_comboCategoria.GetID()},
                                                              {"ID_FAMIGLIA = ?", &m_comboFamiglia.GetID()},
                                                              {"ID_GRUPPO = ?", &m_comboGruppo.GetID()}};
    for (const auto& [condizione, id] : livelli)
        if (!id->isEmpty()) {
            parts << QString::fromLatin1(condizione);
            valori << *id;
        }
    // The Where helpers receive valori to add their own values, so each must be called at the
    // moment its text joins the list.
    if (!m_strEAN.isEmpty())
        parts << WhereEan(m_strEAN, valori);
    if (!m_strCodice.isEmpty())
        parts << WhereCodice(m_strCodice, valori);
    if (!m_strDescrizione.isEmpty())
        parts << WhereDescrizione(m_strDescrizione, valori);
    try {
        const QString where = parts.join(QStringLiteral(" AND "));
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT %1 FROM ARTICOLO_LIST%2 ORDER BY DESCRIZIONE, ID")
                                           .arg(QString::fromLatin1(CChildListaArticoli::kColonneRiga),
                                                where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        q.Open(valori);
        int row = 0;
        while (q.Next())
            CChildListaArticoli::ScriviRiga(*m_List, row++, true, q, m_nPrecisionePrezzi,
                                            m_nPrecisioneSconti);
    } catch (const CDBException& e) {
        // The normal cursor comes back before the message box opens, so the user does not face a
        // wait cursor while having to answer.
        QGuiApplication::restoreOverrideCursor();
        AfxMessageBox(e);
        return;
    }
    // Column 1 is the description, the same key the query orders by, so the list's sort state
    // agrees with the rows just written.
    m_List->SetSortedColumn(1, 1);
    QGuiApplication::restoreOverrideCursor();
}
