/*
 * Edits one discount band and, when bands go by category, its links to article categories.
 * OnEventPreLoad reads the settings that decide which fields are open and whether the category
 * list exists, so it has to run before OnEventLoad, which fills the members and the list from the
 * database. DoDataExchange carries the members to the controls and back, and OnEventCheckFields
 * and Store work on the members alone. Changes to the list stay on screen as added or struck-out
 * rows until Store writes them together with the band.
 */
#include "partners/tables/CDlgSconto.h"

#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "core/CScontoSet.h"
#include "dblib/CBase36Numeric.h"
#include "dblib/CODBCRecordset.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/PricingUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/CCategoriaScontoCompletoSet.h"
#include "warehouse/CCategoriaScontoSet.h"
#include "warehouse/CCategoriaSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgSconto, CDorvoFormDialog)

namespace {

// The hidden column 0 holds the category's ID and is what StoreCategorie reads; column 1 shows the
// description and is the one edited through the combo. Both have to be set together, or a row
// would show one category and store another.
constexpr int kCodice = 0;
constexpr int kCategoria = 1;
// Serves as the length passed to the code field, as the padding width of proposed codes and as the
// limit beyond which a code is refused.
constexpr int kLunghezzaCodice = 3;

const QString kCodiciEsauriti = QStringLiteral(
    "ATTENZIONE!\n\nI codici delle fasce sconto sono esauriti: dopo ZZZ non c'è un codice di 3 "
    "caratteri da proporre.\n\nSpecificare un codice libero.");

// Rounds a copy, so the member keeps its full value. The number of decimals comes from a setting
// and is forced into 0 to 28 first: -1 counts as 0 and 40 as 28.
QString stored(const Decimal& value, int decimals) {
    Decimal rounded(value);
    rounded.Round3(std::clamp(decimals, 0, 28));
    return rounded.ToStoredString();
}

} // namespace

CDlgSconto::CDlgSconto(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5485, parent, database) {
    setWindowTitle(QStringLiteral("fascia sconto"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editCodice = FormFields::NewEdit(this, kLunghezzaCodice, false);
    m_editDescrizione = FormFields::NewEdit(this, 50, false);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    for (int i = 0; i < 4; ++i) {
        m_editSconto[i] = new CDecimalPercentageEdit(this);
        form->addRow(QStringLiteral("Sconto%1").arg(i + 1), m_editSconto[i]);
    }
    m_editProvvigione = new CDecimalPercentageEdit(this);
    form->addRow(QStringLiteral("Provvigione"), m_editProvvigione);
    layout->addLayout(form);

    m_groupCategorie = new QGroupBox(QStringLiteral("Categorie"), this);
    auto* group = new QVBoxLayout(m_groupCategorie);
    auto* buttons = new QHBoxLayout;
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi [F2]"), m_groupCategorie);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina [F4]"), m_groupCategorie);
    m_btnGestisci = new QPushButton(QStringLiteral("Gestisci categorie [F5]"), m_groupCategorie);
    m_btnGestisci->hide();
    buttons->addWidget(m_btnAggiungi);
    buttons->addWidget(m_btnElimina);
    buttons->addWidget(m_btnGestisci);
    buttons->addStretch();
    group->addLayout(buttons);
    m_listCategorie =
        new CDorvoListEditableCtrl(false, false, false, true, true, true, true, m_groupCategorie);
    m_listCategorie->SetOwner(this);
    group->addWidget(m_listCategorie);
    layout->addWidget(m_groupCategorie);
    ButtonRows::AddOkCancel(this, layout);

    // Buttons and shortcuts both go through OnCommand, so the checks made there hold for the mouse
    // and the keyboard alike.
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnCommand(ID_AGGIUNGI); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnCommand(ID_ELIMINA); });
    const std::pair<Qt::Key, UINT> keys[] = {
        {Qt::Key_F2, ID_AGGIUNGI}, {Qt::Key_F4, ID_ELIMINA}, {Qt::Key_F5, ID_GESTISCI}};
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // A structured binding cannot be captured by a lambda before C++20, and this one refers to
        // an array that is gone when the constructor ends, so the lambda takes a plain copy of the
        // ID.
        const UINT id = command;
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
    }
}

CDlgSconto::~CDlgSconto() = default;

// Call it before OnEventLoad, which is where the preset becomes row 0, and only when bands go by
// category. From then on it is a row like the others: storing the band creates the link if it is
// missing.
void CDlgSconto::AddCategoria(const CDomainCategoria& categoria) {
    m_CategoriaPreset = categoria;
    m_bPreset = true;
}

// Reads the code as a base-36 number, adds 1 and pads the result with zeros: "00Z" is 35, so the
// next is 36, "010". A code that reads as negative, meaning it is no base-36 number, restarts at
// "001". The width is only a minimum: "ZZZ" is 46655 and gives "1000", and the caller recognises
// the end of the range by that fourth character.
QString CDlgSconto::CodiceSuccessivo(const QString& code) {
    CBase36Numeric numeric;
    numeric = code.isEmpty() ? QStringLiteral("0") : code;
    const qint64 value = numeric;
    numeric = value < 0 ? qint64(1) : value + 1;
    return numeric.Format(kLunghezzaCodice);
}

bool CDlgSconto::OnEventPreLoad() {
    CDatabase* database = GetDatabase();
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    int n = CConfigReader::GetParamAsInt(database, QStringLiteral("default/sconti/numero"));
    // Fields from position n on are read-only. With 2, the first two discounts can be typed; a
    // setting outside 1 to 4 becomes 0 and closes all four. Closed fields still show and store the
    // values that were loaded.
    if (n < 1 || n > 4)
        n = 0;
    for (int i = 0; i < 4; ++i) {
        m_editSconto[i]->Init(Decimal(0), m_nPrecisione, false);
        if (i >= n) {
            m_editSconto[i]->setReadOnly(true);
            m_editSconto[i]->setFocusPolicy(Qt::NoFocus);
        }
    }
    m_editProvvigione->Init(Decimal(0), m_nPrecisione, false);
    const EDorvoWindowOperation operation = GetOperation();
    // The code is the key by which Store finds the row, so it can be typed only while the band is
    // being created.
    if (operation != eOperationInsert && operation != eOperationNew) {
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    // Only the value 2 turns the category mode on. The flag is read once here and decides later
    // whether links are loaded, edited and stored.
    m_bCategorie = CConfigReader::GetParamAsInt(database, QStringLiteral("magazzino/fascesconto")) == 2;
    if (m_bCategorie) {
        using T = CDorvoListColumnInfo;
        CDorvoListWindowSupport::InsertColumn(*m_listCategorie, kCodice, QStringLiteral("Categoria Codice"),
                                              0, LVCFMT_LEFT, T::eText);
        CDorvoListWindowSupport::InsertColumn(*m_listCategorie, kCategoria, QStringLiteral("Categoria"), 350,
                                              LVCFMT_LEFT, T::eText, T::eEditCombo);
        m_listCategorie->SetColumnVisible(kCodice, FALSE);
        // The categories are read once and kept in ID order; the combo editor refers to them by
        // position, so the list must not be reordered afterwards. A database error is shown, and
        // the dialog still opens with the categories read so far.
        try {
            CCategoriaSet rs(database);
            rs.m_strSort = QStringLiteral("ID");
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext()) {
                CDomainCategoria categoria(database);
                categoria.FromRecordset(rs);
                m_arrCategorie.append(categoria);
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    } else {
        m_groupCategorie->hide();
        m_groupCategorie->setEnabled(false);
        adjustSize();
    }
    return true;
}

QString CDlgSconto::UltimoCodice() {
    // The longest codes first, the highest of them first: a code typed by hand with fewer
    // characters never hides the 3-character ones. A code that is no base-36 number (typed
    // by hand with other characters) is passed over.
    CODBCRecordset rs(GetDatabase());
    // The 2 is the position of LEN in the SELECT. Length has to come before the code because text
    // order alone would put "ZZ" above "0A1".
    rs.m_strSort = QStringLiteral("2 DESC, A.ID DESC");
    rs.Open("SELECT A.ID, CHAR_LENGTH(A.ID) AS LEN FROM SCONTO A", CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    // Stops at the first readable code. With "A*9", "0A1" and "ZZ" the order is just that: "A*9"
    // is passed over, "0A1" is returned and "0A2" will be proposed.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString id = rs.GetString(0).trimmed();
        CBase36Numeric numeric;
        numeric = id;
        if (!id.isEmpty() && qint64(numeric) >= 0)
            return id;
    }
    return QString();
}

// Loads the band named by m_strId, then its links, and for a new band replaces the code last. So
// if a new band is opened with the ID of an existing one, that band's description, discounts,
// commission and categories stay as starting values under the new code.
bool CDlgSconto::OnEventLoad() {
    CDatabase* database = GetDatabase();
    try {
        CScontoSet rs(database);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(m_strId);
        rs.Open();
        if (!rs.IsEOF()) {
            m_strId = rs.m_ID;
            m_strDescrizione = rs.m_DESCRIZIONE;
            // Pointers to the four columns in order let the loop pair Sconto1 to Sconto4 with
            // m_Sconto[0] to m_Sconto[3]. The text is read with the invariant locale, so the
            // user's decimal separator plays no part.
            const QString* values[] = {&rs.m_SCONTO_1, &rs.m_SCONTO_2, &rs.m_SCONTO_3, &rs.m_SCONTO_4};
            for (int i = 0; i < 4; ++i)
                m_Sconto[i] = Decimal(*values[i], LOCALE_INVARIANT);
            m_Provvigione = Decimal(rs.m_PROVVIGIONE, LOCALE_INVARIANT);
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
        if (m_bCategorie) {
            m_listCategorie->DeleteAllItems();
            CCategoriaScontoCompletoSet cs(database);
            cs.m_strFilter = QStringLiteral("SCONTO_ID = ?");
            cs.addFilterParam(m_strId);
            cs.m_strSort = QStringLiteral("CATEGORIA_DESCRIZIONE");
            cs.Open();
            for (; !cs.IsEOF(); cs.MoveNext()) {
                const int row =
                    m_listCategorie->InsertItem(m_listCategorie->GetItemCount(), cs.m_CATEGORIA_ID);
                m_listCategorie->SetItemText(row, kCategoria, cs.m_CATEGORIA_DESCRIZIONE);
                if (cs.m_F_PREDEFINITO != 0)
                    m_listCategorie->SetItemBkColor(row, 0, kColorePredefinita);
            }
            // Inserted after the sorted rows, so that it ends up on top. It may repeat a category
            // already listed; StoreCategorie then finds the link in place and adds no second one.
            if (m_bPreset) {
                m_listCategorie->InsertItem(0, m_CategoriaPreset.Get_ID());
                m_listCategorie->SetItemText(0, kCategoria, m_CategoriaPreset.Get_DESCRIZIONE());
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    const EDorvoWindowOperation operation = GetOperation();
    if (operation == eOperationInsert || operation == eOperationNew) {
        QString last;
        // A failed lookup does not close the form: the error is shown, last stays empty and "001"
        // is proposed, which the user can overwrite.
        try {
            last = UltimoCodice();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
        m_strId = CodiceSuccessivo(last);
        // After ZZZ no 3-character code is left: the user is told and types one.
        if (m_strId.size() > kLunghezzaCodice) {
            AfxMessageBox(kCodiciEsauriti, MB_ICONEXCLAMATION);
            m_strId.clear();
        }
    }
    return true;
}

// The direction depends on pDX. Since the checks and Store read only the members, typed values
// count only after an exchange from the controls.
void CDlgSconto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strId);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    for (int i = 0; i < 4; ++i)
        DDX_DecimalNumEditControl(pDX, m_editSconto[i], m_Sconto[i]);
    DDX_DecimalNumEditControl(pDX, m_editProvvigione, m_Provvigione);
}

// Tests the members in the order of the form and stops at the first failure, leaving the focus on
// the field to correct, so the user gets one message at a time.
bool CDlgSconto::OnEventCheckFields() {
    if (m_strId.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il codice della fascia sconto"),
                      MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    if (m_strId.size() > kLunghezzaCodice) {
        AfxMessageBox(kCodiciEsauriti, MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare la descrizione della fascia sconto"),
                      MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    return true;
}

bool CDlgSconto::OnEventNew() {
    return Store(true);
}

bool CDlgSconto::OnEventUpdate() {
    return Store(false);
}

// Returns true only when the whole transaction went through. A database error and a vanished band
// both return false, each after its own message.
bool CDlgSconto::Store(bool insert) {
    PricingUi::CBusyCursor busy;
    CDatabase* database = GetDatabase();
    // Tells a band deleted in the meantime from other failures. The lambda only sets it; the
    // message waits until InTransaction has returned, so the transaction does not stay open while
    // the user reads.
    bool gone = false;
    try {
        if (PricingUi::InTransaction(database, [&] {
                CScontoSet rs(database);
                rs.m_strFilter = QStringLiteral("ID = ?");
                rs.addFilterParam(m_strId);
                rs.Open();
                if (insert) {
                    rs.AddNew();
                    rs.m_ID = m_strId;
                } else if (rs.IsEOF()) {
                    gone = true;
                    return false;
                } else {
                    rs.Edit();
                }
                rs.m_DESCRIZIONE = m_strDescrizione;
                // All four discounts are written, including those closed by the setting, rounded
                // to the same precision the fields were initialised with.
                QString* values[] = {&rs.m_SCONTO_1, &rs.m_SCONTO_2, &rs.m_SCONTO_3, &rs.m_SCONTO_4};
                for (int i = 0; i < 4; ++i)
                    *values[i] = stored(m_Sconto[i], m_nPrecisione);
                rs.m_PROVVIGIONE = stored(m_Provvigione, m_nPrecisione);
                rs.Update();
                // StoreCategorie catches nothing itself: its exceptions leave the lambda and reach
                // the catch below, so a failing link also fails the band.
                if (m_bCategorie)
                    StoreCategorie();
                return true;
            }))
            return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    if (gone)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa fascia sconto %1 non esiste più: è stata eliminata.")
                          .arg(m_strId),
                      MB_ICONEXCLAMATION);
    return false;
}

// Brings the stored links in line with the list, one row at a time from the top. Should a category
// appear twice, the lower row decides: if that one is struck out, the link is deleted even though
// the upper row kept it.
void CDlgSconto::StoreCategorie() {
    for (int row = 0; row < m_listCategorie->GetItemCount(); ++row) {
        const QString categoria = m_listCategorie->GetItemText(row, kCodice);
        // A row added without choosing a category has an empty code and is ignored.
        if (categoria.isEmpty())
            continue;
        CCategoriaScontoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(ID_CATEGORIA = ?) AND (ID_SCONTO = ?)");
        rs.setFilterParams({categoria, m_strId});
        rs.Open();
        // A row that was added and struck out before storing has no link yet, hence the test
        // before Delete.
        if (m_listCategorie->IsItemStrikeOut(row)) {
            if (!rs.IsEOF())
                rs.Delete();
        } else if (rs.IsEOF()) {
            // A link already there keeps its default flag: a category never loses its
            // default band because the band was stored again.
            rs.AddNew();
            rs.m_ID_CATEGORIA = categoria;
            rs.m_ID_SCONTO = m_strId;
            rs.m_F_PREDEFINITO = 0;
            rs.Update();
        }
    }
}

BOOL CDlgSconto::OnCommand(UINT nID) {
    switch (nID) {
    case ID_AGGIUNGI:
        // The shortcuts exist even when the category group is hidden, so the mode is tested here
        // and not left to the buttons. The command counts as handled either way.
        if (m_bCategorie && m_btnAggiungi->isEnabled())
            OnAggiungi();
        return TRUE;
    case ID_ELIMINA:
        if (m_bCategorie && m_btnElimina->isEnabled())
            OnElimina();
        return TRUE;
    case ID_GESTISCI:
        return TRUE;
    default:
        return CDorvoFormDialog::OnCommand(nID);
    }
}

// Starts with a blank row and opens its combo at once; OnListEndLabelEdit fills in the hidden
// code. If the user gives up, the blank row stays but is never stored.
void CDlgSconto::OnAggiungi() {
    const int row = m_listCategorie->InsertItem(m_listCategorie->GetItemCount(), QString());
    PricingUi::SelectOnly(*m_listCategorie, row);
    m_listCategorie->EditLabel(row, kCategoria);
}

// Only strikes the selected rows out. The links are deleted by StoreCategorie, so leaving the
// dialog with Cancel keeps them.
void CDlgSconto::OnElimina() {
    bool any = false;
    for (int row = 0; row < m_listCategorie->GetItemCount(); ++row) {
        if (!m_listCategorie->IsItemSelected(row))
            continue;
        any = true;
        m_listCategorie->SetItemStrikeOut(row, true);
    }
    if (!any)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima almeno un elemento dalla lista"),
                      MB_ICONEXCLAMATION);
}

// Returning 1 refuses the edit, 0 lets it start. At this point lParam carries the editor widget,
// whereas in OnListEndLabelEdit it carries the data of the chosen entry.
int CDlgSconto::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != kCategoria)
        return 1;
    if (auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam))) {
        combo->ResetContent();
        combo->SetItemData(combo->AddString(QString()), 0);
        // The entries are sorted by description while m_arrCategorie stays in ID order, so each
        // carries its position plus 1; 0 is left for the blank entry. With "Viti" at position 0
        // and "Bulloni" at 1, the combo shows Bulloni with data 2, then Viti with data 1. Equal
        // descriptions keep their ID order.
        QList<std::pair<QString, int>> items;
        for (int i = 0; i < m_arrCategorie.size(); ++i)
            items.append({m_arrCategorie.at(i).Get_DESCRIZIONE(), i + 1});
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& [text, data] : items)
            combo->SetItemData(combo->AddString(text), DWORD(data));
    }
    return 0;
}

int CDlgSconto::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // A null text means the edit was cancelled, and the row keeps its code and description.
    if (!info.item.pszText || info.item.iSubItem != kCategoria)
        return 0;
    // Undoes the plus 1: data 2 is position 1. The blank entry gives -1 and so an empty code,
    // which makes StoreCategorie skip the row. Returning 1 accepts the new text.
    const int index = int(info.item.lParam) - 1;
    const QString code =
        index >= 0 && index < m_arrCategorie.size() ? m_arrCategorie.at(index).Get_ID() : QString();
    m_listCategorie->SetItemText(info.item.iItem, kCodice, code);
    return 1;
}
