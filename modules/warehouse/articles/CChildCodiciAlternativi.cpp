/*
 * Lets the user edit an article's alternative codes in a two-column list and hands them back to
 * the article on saving. Preloading has the article read its codes from the database, loading
 * copies them into rows, and from then on the list is the working copy until OnEventNew rebuilds
 * the array from it. The type's number lives in the item data of the type cell and the text there
 * is only its label, so code that changes one must change the other. A code that does not fit its
 * type only raises a warning while editing; empty, repeated or already used codes stop the save.
 */
#include "warehouse/articles/CChildCodiciAlternativi.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CCode32.h"
#include "dblib/CEANCode.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/CProcessCheckCodiceAlternativoUnico.h"
#include "warehouse/articles/CProcessCheckCodiceEANUnico.h"

#include <QPlainTextEdit>
#include <QSet>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildCodiciAlternativi, CDorvoChildDialog)

CChildCodiciAlternativi::CChildCodiciAlternativi(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(8017, parent, database) {
    m_List = new CDorvoListEditableCtrl(false, true, true, true, true, true, true, this);
    CDialogItem::SetID(m_List, 8468);
    m_List->SetOwner(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_List);
    try {
        // Both settings are read in one try: if the first read fails, neither uniqueness check
        // runs, and if only the second fails, the EAN check keeps its setting.
        m_nCodiceEANUnico =
            CConfigReader::GetParamAsInt(database, QStringLiteral("default/articolo/codiceeanunico"));
        m_nCodiceAlternativoUnico =
            CConfigReader::GetParamAsInt(database, QStringLiteral("default/articolo/codicealternativounico"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

CChildCodiciAlternativi::~CChildCodiciAlternativi() = default;

// Serves both the cells and the combo. An unknown number gives an empty name, so a row stored with
// such a type shows a blank type, and OnEventNew then saves it as eGenerico.
QString CChildCodiciAlternativi::NomeTipo(long tipo) {
    switch (tipo) {
    case eGenerico:
        return QStringLiteral("Generico");
    case eEAN13:
        return QStringLiteral("EAN-13");
    case eEAN8:
        return QStringLiteral("EAN-8");
    case eUPCA:
        return QStringLiteral("UPC-A");
    case eCode32:
        return QStringLiteral("Code 32");
    case eCode32A:
        return QStringLiteral("Code 32 con A iniziale");
    default:
        return QString();
    }
}

// The "A" type is one longer than plain Code 32 because its leading letter counts too. Generic and
// unknown types share the limit of 20.
int CChildCodiciAlternativi::LunghezzaMassima(long tipo) {
    switch (tipo) {
    case eEAN13:
        return 13;
    case eEAN8:
        return 8;
    case eUPCA:
        return 12;
    case eCode32:
        return 9;
    case eCode32A:
        return 10;
    default:
        return 20;
    }
}

// Filters first and cuts last, so dropped characters do not use up the length: "80-12 34567" typed
// for EAN-8 becomes "80123456". Filtering a result again leaves it as it is.
QString CChildCodiciAlternativi::FiltraDigitato(const QString& testo, long tipo) {
    QString out;
    for (QChar c : testo) {
        // The range test relies on the enum keeping the digit-only types next to each other, from
        // eEAN13 to eCode32; a new type put between them would take digits only.
        if (tipo >= eEAN13 && tipo <= eCode32) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                continue;
        } else if (tipo == eCode32A) {
            // Raised to upper case before the test, so a typed "a" is kept as "A" instead of being
            // dropped. Letters pass in any position here; the real form is judged by
            // IsCodiceValido.
            c = c.toUpper();
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                  (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
                continue;
        }
        out += c;
    }
    return out.left(LunghezzaMassima(tipo));
}

bool CChildCodiciAlternativi::IsCodiceValido(const QString& codice, long tipo) {
    // Lets the user choose a type before typing the code without being warned. OnEventNew refuses
    // empty codes on its own.
    if (codice.isEmpty())
        return true;
    switch (tipo) {
    case eEAN13:
        return CEANCode::IsValidEAN13(codice);
    case eEAN8:
        return CEANCode::IsValidEAN8(codice);
    case eUPCA:
        return CEANCode::IsValidUPCA(codice);
    case eCode32:
        return CCode32::IsValidCode32(codice, false);
    case eCode32A:
        return CCode32::IsValidCode32(codice, true);
    default:
        return true;
    }
}

// SetArticolo must have been called before this, otherwise the page refuses to load. The codes are
// read into the article here, and OnEventLoad then works from memory.
bool CChildCodiciAlternativi::OnEventPreLoad() {
    if (!m_pArticolo)
        return false;
    if (GetOperation() == eOperationView) {
        m_List->SetEdit(false);
        m_List->SetEditable(false);
    }
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColTipo, QStringLiteral("Tipo"), 190, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCodice, QStringLiteral("Codice"), 190, LVCFMT_LEFT,
                                          T::eText, T::eEditText);
    return m_pArticolo->DB_Load_CodiciAlternativi();
}

bool CChildCodiciAlternativi::OnEventLoad() {
    if (!m_pArticolo)
        return false;
    // Cleared first, so loading again replaces the rows instead of adding to them.
    m_List->DeleteAllItems();
    for (const CDomainArticolo::CCodiceAlternativo& codice : m_pArticolo->Get_CodiciAlternativi()) {
        const int row = m_List->InsertItem(m_List->GetItemCount(), NomeTipo(codice.TIPO));
        m_List->SetItemData(row, eColTipo, DWORD(codice.TIPO));
        m_List->SetItemText(row, eColCodice, codice.CODICE);
    }
    return true;
}

int CChildCodiciAlternativi::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // The editor widget arrives as a pointer inside lParam; the casts below tell whether it is the
    // type's combo or the code's text box.
    auto* editor = reinterpret_cast<QWidget*>(info.item.lParam);
    if (info.item.iSubItem == eColTipo) {
        if (auto* combo = dynamic_cast<CExtComboBox*>(editor)) {
            combo->ResetContent();
            for (long tipo = eGenerico; tipo < eTipoFine; ++tipo)
                combo->SetItemData(combo->AddString(NomeTipo(tipo)), DWORD(tipo));
        }
    } else if (auto* edit = dynamic_cast<QPlainTextEdit*>(editor)) {
        // The type decides what typing keeps: a keystroke outside it is dropped.
        const long tipo = long(m_List->GetItemData(info.item.iItem, eColTipo));
        // The type is captured by value when the edit begins. Using the editor as context ends the
        // connection when the editor is destroyed.
        connect(edit, &QPlainTextEdit::textChanged, edit, [edit, tipo] {
            const QString testo = edit->toPlainText();
            const QString filtrato = FiltraDigitato(testo, tipo);
            if (filtrato == testo)
                return;
            // Without the blocker setPlainText would emit textChanged and enter this handler
            // again. It also sends the cursor to the start, hence the move to the end.
            const QSignalBlocker block(edit);
            edit->setPlainText(filtrato);
            edit->moveCursor(QTextCursor::End);
        });
    }
    return 0;
}

int CChildCodiciAlternativi::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // No text means the edit was cancelled, so the cell stays as it was.
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    if (info.item.iSubItem == eColCodice) {
        AvvisaSeNonValido(*info.item.pszText, long(m_List->GetItemData(row, eColTipo)));
    } else if (info.item.iSubItem == eColTipo) {
        const long tipo = long(info.item.lParam);
        // Saving reads the type from the item data and not from the text, so the new number must
        // be stored here. The code already in the row is then checked against it.
        m_List->SetItemData(row, eColTipo, DWORD(tipo));
        AvvisaSeNonValido(m_List->GetItemText(row, eColCodice), tipo);
    }
    return 1;
}

// Only warns: the edit stands whatever the outcome, and saving does not repeat this check.
void CChildCodiciAlternativi::AvvisaSeNonValido(const QString& codice, long tipo) {
    if (!IsCodiceValido(codice, tipo))
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nIl codice inserito non è compatibile con il tipo assegnato.\n"
                           "Verificare i dati inseriti."),
            MB_ICONEXCLAMATION);
}

void CChildCodiciAlternativi::Seleziona(int row) {
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
}

// Works in two stages: the rows are checked and collected in a local array, which replaces the
// article's codes only when none was refused. The first refused row is selected, explained and
// ends the save. OnEventUpdate runs this same method.
bool CChildCodiciAlternativi::OnEventNew() {
    if (!m_pArticolo)
        return false;
    CDomainArticolo::CCodiceAlternativoArray codici;
    QSet<QPair<QString, long>> visti;
    try {
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            // Struck-out rows are left out of both the checks and the saved codes.
            if (m_List->IsItemStrikeOut(row))
                continue;
            CDomainArticolo::CCodiceAlternativo codice;
            codice.CODICE = m_List->GetItemText(row, eColCodice);
            codice.TIPO = long(m_List->GetItemData(row, eColTipo));
            // Done before the duplicate test, so a row of type 9 counts as generic and clashes
            // with a generic row holding the same code.
            if (codice.TIPO < eGenerico || codice.TIPO >= eTipoFine)
                codice.TIPO = eGenerico;
            if (codice.CODICE.isEmpty()) {
                Seleziona(row);
                AfxMessageBox(
                    QStringLiteral("ATTENZIONE!\n\nLa riga selezionata contiene un codice vuoto.\n"
                                   "Impossibile salvare i dati.\nEliminare la riga o specificare il codice."),
                    MB_ICONEXCLAMATION);
                return false;
            }
            // The table's key is the article, the code and the type: a pair given twice is
            // refused here, not by the engine in the middle of the card's save.
            if (visti.contains({codice.CODICE, codice.TIPO})) {
                Seleziona(row);
                AfxMessageBox(
                    QStringLiteral(
                        "ATTENZIONE!\n\nIl codice della riga selezionata è già presente nella lista "
                        "con lo stesso tipo.\nImpossibile salvare i dati.\n"
                        "Eliminare la riga o modificare il codice."),
                    MB_ICONEXCLAMATION);
                return false;
            }
            visti.insert({codice.CODICE, codice.TIPO});
            // Any type other than generic, Code 32 included, goes through the EAN check, and
            // generic codes through the other one. Each check runs only if its setting is not 0.
            if (codice.TIPO != eGenerico) {
                if (m_nCodiceEANUnico != 0) {
                    CProcessCheckCodiceEANUnico check(this, GetDatabase());
                    check.SetCodice(m_pArticolo->Get_ID());
                    check.SetCodiceEAN(codice.CODICE);
                    if (!check.Run()) {
                        Seleziona(row);
                        AfxMessageBox(
                            QStringLiteral(
                                "ATTENZIONE!\n\nIl codice EAN della riga selezionata è già associato\n"
                                "ad un articolo presente nel database.\n\n"
                                "Modificare il codice EAN inserito."),
                            MB_ICONEXCLAMATION);
                        return false;
                    }
                }
            } else if (m_nCodiceAlternativoUnico != 0) {
                CProcessCheckCodiceAlternativoUnico check(this, GetDatabase());
                check.SetCodice(m_pArticolo->Get_ID());
                check.SetCodiceAlternativo(codice.CODICE);
                if (!check.Run()) {
                    Seleziona(row);
                    AfxMessageBox(
                        QStringLiteral("ATTENZIONE!\n\nIl codice della riga selezionata è già associato\n"
                                       "ad un articolo presente nel database.\n\n"
                                       "Modificare il codice inserito."),
                        MB_ICONEXCLAMATION);
                    return false;
                }
            }
            codici.append(codice);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    m_pArticolo->Set_CodiciAlternativi(codici);
    return m_pArticolo->DB_Update_CodiciAlternativi();
}
