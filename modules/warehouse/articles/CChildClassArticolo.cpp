/*
 * Lets the user classify an article on seven levels, each a row with a combo and buttons to
 * choose, clear and reload. The first four (department, category, family, group) are run by bean
 * objects, and a choice goes straight into the article in memory. The last three (season, line,
 * fabric) are filled here by query, their ids wait in m_idModa, and SalvaClassificazioneModa
 * writes them to ARTICOLO_MODA. Configuration flags link the first four levels, so that a choice
 * narrows and resets the level below. OnEventPreLoad must run before OnEventLoad, as it binds the
 * beans to the combos and fills them.
 */
#include "warehouse/articles/CChildClassArticolo.h"

#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/CBeanCombo.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/fashion/CDlgListaLinee.h"
#include "warehouse/tables/CDlgListaReparto.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaTessuti.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildClassArticolo, CDorvoChildDialog)

namespace class_articolo {

// One row of the page: its label, the control ids of the combo and of the choose, clear and reload
// buttons, the text of the empty entry and, for the last three rows, the table that is queried.
struct SRiga {
    const char* etichetta;
    UINT combo, scegli, togli, ricarica;
    const char* nessuno;
    const char* tabella; // fashion rows only
};

// The order must follow ELivello, because the constructor, OnEventPreLoad and RiempiModa use the
// level as index. The table names go into SQL text as they are, so they have to stay fixed
// identifiers.
const SRiga kRighe[CChildClassArticolo::eLivelli] = {
    {"Reparto", 9434, 9749, 9731, 9747, "*** Nessun reparto ***", nullptr},
    {"Categoria", 9968, 8533, 8345, 8526, " *** Nessuna categoria ***", nullptr},
    {"Famiglia", 8467, 8534, 8346, 8527, "*** Nessuna famiglia ***", nullptr},
    {"Gruppo", 8513, 8536, 8362, 8528, "*** Nessun gruppo ***", nullptr},
    {"Stagione", 8550, 8538, 8369, 8530, "*** Nessuna stagione ***", "STAGIONE"},
    {"Linea", 8522, 8537, 8366, 8529, "*** Nessuna linea ***", "LINEA"},
    {"Tessuto", 8554, 8539, 8374, 8531, "*** Nessun tessuto ***", "TESSUTO"},
};

// Turns an empty id into a typed null, so that the column is stored as NULL and not as an empty
// string, which would be a reference to no record.
QVariant Testo(const QString& value) {
    return value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

} // namespace class_articolo

// Reads the three link flags, then builds the seven rows from kRighe. The beans exist from here on
// but know no combo until DoDataExchange binds them.
CChildClassArticolo::CChildClassArticolo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database),
      m_beanReparto(std::make_unique<CBeanComboReparto>(GetDatabase())),
      m_beanCategoria(std::make_unique<CBeanComboCategoria>(GetDatabase())),
      m_beanFamiglia(std::make_unique<CBeanComboFamiglia>(GetDatabase())),
      m_beanGruppo(std::make_unique<CBeanComboGruppo>(GetDatabase())) {
    // The three reads share one try: if one throws, its flag and those after it keep their initial
    // values and the page is still built.
    try {
        CDatabase* db = GetDatabase();
        m_nAssociaReparto =
            CConfigReader::GetParamAsInt(db, QStringLiteral("default/categoria/associareparto"));
        m_nAssociaCategoria =
            CConfigReader::GetParamAsInt(db, QStringLiteral("default/famiglia/associacategoria"));
        m_nAssociaFamiglia =
            CConfigReader::GetParamAsInt(db, QStringLiteral("default/gruppo/associafamiglia"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < eLivelli; ++i) {
        const class_articolo::SRiga& r = class_articolo::kRighe[i];
        // The level is a constant of this iteration and the lambdas capture it by value, so each
        // button keeps its own row after the loop has moved on.
        const auto livello = ELivello(i);
        grid->addWidget(new QLabel(QString::fromUtf8(r.etichetta), this), i, 0);
        m_combo[i] = new CExtComboBox(this);
        CDialogItem::SetID(m_combo[i], r.combo);
        PartnerFormUi::PaintOptionalChoice(m_combo[i]);
        grid->addWidget(m_combo[i], i, 1);
        auto* scegli = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
        auto* togli = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
        auto* ricarica = PartnerFormUi::NewSmallButton(QStringLiteral("R"), this);
        CDialogItem::SetID(scegli, r.scegli);
        CDialogItem::SetID(togli, r.togli);
        CDialogItem::SetID(ricarica, r.ricarica);
        grid->addWidget(scegli, i, 2);
        grid->addWidget(togli, i, 3);
        grid->addWidget(ricarica, i, 4);
        // QComboBox emits activated only for a choice made by the user. Selections set from code,
        // as during loading, therefore do not start OnSelezione and its resets.
        connect(m_combo[i], &QComboBox::activated, this, [this, livello] { OnSelezione(livello); });
        connect(scegli, &QPushButton::clicked, this, [this, livello] { OnScegli(livello); });
        connect(togli, &QPushButton::clicked, this, [this, livello] { OnTogli(livello); });
        connect(ricarica, &QPushButton::clicked, this, [this, livello] { OnRicarica(livello); });
    }
}

// The cleanup is done in the destructor's body while beans and combos both still exist: the bean
// members are destroyed right after it, and the child widgets only later by the QWidget base.
CChildClassArticolo::~CChildClassArticolo() {
    for (CBeanCombo* bean : std::initializer_list<CBeanCombo*>{m_beanReparto.get(), m_beanCategoria.get(),
                                                               m_beanFamiglia.get(), m_beanGruppo.get()})
        bean->Scarica();
    // The fashion combos hold ids as heap strings that belong to this page, so they are deleted
    // before the entries go. The empty entry carries a null pointer, which delete accepts.
    for (ELivello livello : {eStagione, eLinea, eTessuto}) {
        CExtComboBox* combo = m_combo[livello];
        for (int i = 0; i < combo->GetCount(); ++i)
            delete static_cast<QString*>(combo->GetItemDataPtr(i));
        combo->ResetContent();
    }
}

void CChildClassArticolo::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_combo[eReparto], *m_beanReparto);
    DDX_BeanComboControl(pDX, m_combo[eCategoria], *m_beanCategoria);
    DDX_BeanComboControl(pDX, m_combo[eFamiglia], *m_beanFamiglia);
    DDX_BeanComboControl(pDX, m_combo[eGruppo], *m_beanGruppo);
}

bool CChildClassArticolo::OnEventPreLoad() {
    // Without a combo the beans are not bound yet; UpdateData runs DoDataExchange, which binds the
    // four of them. This has to happen before Carica fills the lists.
    if (!m_beanReparto->GetComboBox())
        UpdateData(FALSE);
    const struct {
        CBeanComboStringData* bean;
        ELivello livello;
    } beans[] = {{m_beanCategoria.get(), eCategoria},
                 {m_beanFamiglia.get(), eFamiglia},
                 {m_beanGruppo.get(), eGruppo},
                 {m_beanReparto.get(), eReparto}};
    for (const auto& b : beans) {
        b.bean->SetDatabase(GetDatabase());
        // The added entry has an empty id, so an article with no value on that level has something
        // to be matched with.
        b.bean->AggiungiElementoNull(true, QString::fromUtf8(class_articolo::kRighe[b.livello].nessuno),
                                     QString());
        b.bean->Carica();
    }
    return true;
}

// Puts the article's ids into the beans and selects them without going through the Scelta methods,
// so that loading neither resets lower levels nor writes to the article.
bool CChildClassArticolo::OnEventLoad() {
    if (!m_pArticolo)
        return false;
    m_beanCategoria->SetID(m_pArticolo->Get_ID_CATEGORIA());
    m_beanCategoria->Seleziona();
    m_beanFamiglia->SetID(m_pArticolo->Get_ID_FAMIGLIA());
    m_beanFamiglia->Seleziona();
    m_beanGruppo->SetID(m_pArticolo->Get_ID_GRUPPO());
    m_beanGruppo->Seleziona();
    m_beanReparto->SetID(m_pArticolo->Get_ID_REPARTO());
    m_beanReparto->Seleziona();
    // The fashion ids are read first, because SelezionaModa looks for them in the lists that
    // RiempiModa has just filled.
    CaricaClassificazioneModa(m_pArticolo->Get_ID());
    for (ELivello livello : {eStagione, eLinea, eTessuto}) {
        RiempiModa(livello);
        SelezionaModa(livello);
    }
    return true;
}

// Copies an id into the article in memory; an empty one clears the level. The fashion levels fall
// to the default and do nothing, as their ids are kept in m_idModa until the save.
void CChildClassArticolo::ScriviArticolo(ELivello livello, const QString& id) {
    if (!m_pArticolo)
        return;
    switch (livello) {
    case eReparto:
        m_pArticolo->Set_ID_REPARTO(id);
        break;
    case eCategoria:
        m_pArticolo->Set_ID_CATEGORIA(id);
        break;
    case eFamiglia:
        m_pArticolo->Set_ID_FAMIGLIA(id);
        break;
    case eGruppo:
        m_pArticolo->Set_ID_GRUPPO(id);
        break;
    default:
        break;
    }
}

// Takes the combo's choice into the bean and the article, then, if departments are linked to
// categories, restarts the category level. With all three flags set, a new department empties
// category, family and group in turn; with the category flag at 0 the chain ends once the category
// has been written, and family and group stay as they were.
void CChildClassArticolo::SceltaReparto() {
    m_beanReparto->Memorizza();
    ScriviArticolo(eReparto, m_beanReparto->GetID());
    if (m_nAssociaReparto == 0)
        return;
    // The filter is set and the old id dropped before Carica, so the list is reloaded for the new
    // department and the former category is not selected again.
    m_beanCategoria->SetReparto(m_beanReparto->GetID());
    m_beanCategoria->SetID(QString());
    m_beanCategoria->Carica();
    m_beanCategoria->Seleziona();
    // Called even though the user did not touch the category: it writes the emptied id to the
    // article and carries the reset further down.
    SceltaCategoria();
}

// Also reached from SceltaReparto, so it must cope with an empty category id. If the link is on,
// the family gets the new filter, loses its id, is reloaded and handed on to SceltaFamiglia.
void CChildClassArticolo::SceltaCategoria() {
    m_beanCategoria->Memorizza();
    ScriviArticolo(eCategoria, m_beanCategoria->GetID());
    if (m_nAssociaCategoria == 0)
        return;
    m_beanFamiglia->SetCategoria(m_beanCategoria->GetID());
    m_beanFamiglia->SetID(QString());
    m_beanFamiglia->Carica();
    m_beanFamiglia->Seleziona();
    SceltaFamiglia();
}

// Same pattern one level down: the group list is narrowed to the chosen family and its id reset,
// but only when groups are linked to families.
void CChildClassArticolo::SceltaFamiglia() {
    m_beanFamiglia->Memorizza();
    ScriviArticolo(eFamiglia, m_beanFamiglia->GetID());
    if (m_nAssociaFamiglia == 0)
        return;
    m_beanGruppo->SetFamiglia(m_beanFamiglia->GetID());
    m_beanGruppo->SetID(QString());
    m_beanGruppo->Carica();
    m_beanGruppo->Seleziona();
    SceltaGruppo();
}

// The end of the chain: no level depends on the group, so it is only stored.
void CChildClassArticolo::SceltaGruppo() {
    m_beanGruppo->Memorizza();
    ScriviArticolo(eGruppo, m_beanGruppo->GetID());
}

void CChildClassArticolo::OnSelezione(ELivello livello) {
    switch (livello) {
    case eReparto:
        SceltaReparto();
        break;
    case eCategoria:
        SceltaCategoria();
        break;
    case eFamiglia:
        SceltaFamiglia();
        break;
    case eGruppo:
        SceltaGruppo();
        break;
    default: {
        // For a fashion level the id is copied out of the entry, since the entry's string is
        // deleted at the next refill. No selection and the empty entry both give an empty id.
        CExtComboBox* combo = m_combo[livello];
        const int sel = combo->GetCurSel();
        auto* data = sel >= 0 ? static_cast<QString*>(combo->GetItemDataPtr(sel)) : nullptr;
        // Levels from eStagione up map to m_idModa from 0, so eLinea, the row after it, lands in
        // slot 1.
        m_idModa[livello - eStagione] = data ? *data : QString();
        break;
    }
    }
}

// Opens the list dialog of the level in selection mode. The four bean levels share one lambda; the
// fashion levels store the chosen id themselves and refill their combo.
void CChildClassArticolo::OnScegli(ELivello livello) {
    CDatabase* db = GetDatabase();
    // The bean gets the dialog's result and id in either case, but the follow-up step runs only on
    // OK, so cancelling neither writes to the article nor resets lower levels. The dialog and the
    // step are auto parameters because their types differ by level.
    auto scegliClassificazione = [&](auto& dlg, CBeanComboStringData& bean, auto scelta) {
        dlg.SetOperation(eOperationSelect);
        const int result = int(dlg.DoModal());
        bean.CaricaESeleziona(result, dlg.GetId());
        if (result == IDOK)
            scelta();
    };
    switch (livello) {
    case eReparto: {
        CDlgListaReparto dlg(this, db);
        scegliClassificazione(dlg, *m_beanReparto, [this] { SceltaReparto(); });
        break;
    }
    case eCategoria: {
        CDlgListaCategorie dlg(this, db);
        scegliClassificazione(dlg, *m_beanCategoria, [this] { SceltaCategoria(); });
        break;
    }
    case eFamiglia: {
        CDlgListaFamiglia dlg(this, db);
        // The dialog is narrowed to the current category only when the levels are linked, matching
        // the filter SceltaCategoria puts on the combo.
        if (m_nAssociaCategoria != 0)
            dlg.SetCategoriaID(m_beanCategoria->GetID());
        scegliClassificazione(dlg, *m_beanFamiglia, [this] { SceltaFamiglia(); });
        break;
    }
    case eGruppo: {
        CDlgListaGruppo dlg(this, db);
        if (m_nAssociaFamiglia != 0)
            dlg.SetFamiglia(m_beanFamiglia->GetID());
        scegliClassificazione(dlg, *m_beanGruppo, [this] {
            m_beanGruppo->Memorizza();
            ScriviArticolo(eGruppo, m_beanGruppo->GetID());
        });
        break;
    }
    // Each branch reads the id while its dialog is still in scope. After a cancel the previous id
    // is kept, yet the combo is still refilled from the table and that id selected again.
    default: {
        QString scelto;
        bool ok = false;
        if (livello == eStagione) {
            CDlgListaStagioni dlg(this, db);
            dlg.SetOperation(eOperationSelect);
            ok = dlg.DoModal() == IDOK;
            scelto = dlg.GetId();
        } else if (livello == eLinea) {
            CDlgListaLinee dlg(this, db);
            dlg.SetOperation(eOperationSelect);
            ok = dlg.DoModal() == IDOK;
            scelto = dlg.GetId();
        } else {
            CDlgListaTessuti dlg(this, db);
            dlg.SetOperation(eOperationSelect);
            ok = dlg.DoModal() == IDOK;
            scelto = dlg.GetId();
        }
        if (ok)
            m_idModa[livello - eStagione] = scelto;
        RiempiModa(livello);
        SelezionaModa(livello);
        break;
    }
    }
}

// For a fashion level, emptying the id and selecting again lands on the empty entry, whose null
// pointer counts as an empty id. For the other levels the article is cleared first, then the bean
// and its combo.
void CChildClassArticolo::OnTogli(ELivello livello) {
    if (livello >= eStagione) {
        m_idModa[livello - eStagione].clear();
        SelezionaModa(livello);
        return;
    }
    ScriviArticolo(livello, QString());
    // The casts give the conditional a common type: pointers to two different bean classes do not
    // convert to each other, but both convert to the base.
    CBeanComboStringData* bean = livello == eReparto ? static_cast<CBeanComboStringData*>(m_beanReparto.get())
                                 : livello == eCategoria ? m_beanCategoria.get()
                                 : livello == eFamiglia
                                     ? static_cast<CBeanComboStringData*>(m_beanFamiglia.get())
                                     : m_beanGruppo.get();
    bean->SetID(QString());
    bean->Seleziona();
}

// Reloads a list from the database and keeps the current choice by storing it before the reload
// and selecting it afterwards.
void CChildClassArticolo::OnRicarica(ELivello livello) {
    if (livello >= eStagione) {
        CExtComboBox* combo = m_combo[livello];
        const int sel = combo->GetCurSel();
        // The id must be copied before RiempiModa, which deletes the string it comes from. With
        // nothing selected, the id already held is kept.
        if (sel >= 0) {
            auto* data = static_cast<QString*>(combo->GetItemDataPtr(sel));
            m_idModa[livello - eStagione] = data ? *data : QString();
        }
        RiempiModa(livello);
        SelezionaModa(livello);
        return;
    }
    CBeanComboStringData* bean = livello == eReparto ? static_cast<CBeanComboStringData*>(m_beanReparto.get())
                                 : livello == eCategoria ? m_beanCategoria.get()
                                 : livello == eFamiglia
                                     ? static_cast<CBeanComboStringData*>(m_beanFamiglia.get())
                                     : m_beanGruppo.get();
    bean->Memorizza();
    ScriviArticolo(livello, bean->GetID());
    bean->Carica();
    bean->Seleziona();
}

// Valid for the three fashion levels only, as the other rows of kRighe have no table. Old id
// strings are deleted before ResetContent, which would otherwise drop the last pointers to them.
void CChildClassArticolo::RiempiModa(ELivello livello) {
    CExtComboBox* combo = m_combo[livello];
    for (int i = 0; i < combo->GetCount(); ++i)
        delete static_cast<QString*>(combo->GetItemDataPtr(i));
    combo->ResetContent();
    // The empty entry is added before the query, so it is first in the list and is there even when
    // the query fails.
    combo->SetItemDataPtr(combo->AddString(QString::fromUtf8(class_articolo::kRighe[livello].nessuno)),
                          nullptr);
    try {
        // The table name is inserted as text because SQL parameters can stand for values but not
        // for identifiers. Sorting by id after the description gives records with equal
        // descriptions a fixed order.
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE, ID")
                        .arg(QLatin1String(class_articolo::kRighe[livello].tabella)));
        q.Open();
        // Each record's entry gets its own heap copy of the id, freed at the next refill or in the
        // destructor.
        while (q.Next())
            combo->SetItemDataPtr(combo->AddString(q.Value(1).toString()),
                                  new QString(q.Value(0).toString()));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Searches by id, not by text, so two records with the same description are told apart. An empty
// id matches the first entry; an id that is not in the list leaves the selection alone.
void CChildClassArticolo::SelezionaModa(ELivello livello) {
    CExtComboBox* combo = m_combo[livello];
    const QString& id = m_idModa[livello - eStagione];
    for (int i = 0; i < combo->GetCount(); ++i) {
        auto* data = static_cast<QString*>(combo->GetItemDataPtr(i));
        if ((data ? *data : QString()) == id) {
            combo->SetCurSel(i);
            return;
        }
    }
}

bool CChildClassArticolo::CaricaClassificazioneModa(const QString& idArticolo) {
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID_STAGIONE, ID_LINEA, ID_TESSUTO FROM ARTICOLO_MODA "
                                      "WHERE ID_ARTICOLO = ?"));
        q.Open({idArticolo});
        if (q.Next())
            for (int i = 0; i < 3; ++i)
                m_idModa[i] = q.Value(i).toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Writes the fashion ids together with the size scale, which the caller passes in because this
// page does not edit it. Returns false after showing the message if the statement fails.
bool CChildClassArticolo::SalvaClassificazioneModa(const QString& idArticolo, const QString& idScalaTaglia) {
    // The size scale counts too: with the three ids empty but a scale given, the result is false
    // and a row is written with three NULLs and the scale.
    const bool vuota =
        m_idModa[0].isEmpty() && m_idModa[1].isEmpty() && m_idModa[2].isEmpty() && idScalaTaglia.isEmpty();
    // One value list serves both statements, so their placeholders must keep the same order: the
    // four ids, then the article, which is the WHERE value in one and the last inserted column in
    // the other.
    const QVariantList valori{class_articolo::Testo(m_idModa[0]), class_articolo::Testo(m_idModa[1]),
                              class_articolo::Testo(m_idModa[2]), class_articolo::Testo(idScalaTaglia),
                              idArticolo};
    try {
        // With nothing to keep no row is made; a row already there is emptied.
        GetDatabase()->ExecuteSQL(
            vuota ? QStringLiteral("UPDATE ARTICOLO_MODA SET ID_STAGIONE = ?, ID_LINEA = ?, ID_TESSUTO = ?, "
                                   "ID_SCALA_TAGLIA = ? WHERE ID_ARTICOLO = ?")
                  : QStringLiteral(
                        "UPDATE OR INSERT INTO ARTICOLO_MODA (ID_STAGIONE, ID_LINEA, ID_TESSUTO, "
                        "ID_SCALA_TAGLIA, ID_ARTICOLO) VALUES (?, ?, ?, ?, ?) MATCHING (ID_ARTICOLO)"),
            valori);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
