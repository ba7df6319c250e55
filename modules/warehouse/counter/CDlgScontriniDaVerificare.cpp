/*
 * Lists the receipts of one workstation that are still to be verified and lets the user settle
 * them one at a time. "Stampato" simply takes the selected receipt off the list, while "Emetti
 * scontrino" first hands it to the callback received in the constructor and takes it off only if
 * that returns true. Both go through DocumentoSelezionato for the ID and Rimuovi for the deletion,
 * which reloads the list from the database.
 */
#include "warehouse/counter/CDlgScontriniDaVerificare.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/counter/CounterSql.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgScontriniDaVerificare, CDorvoDialog)

CDlgScontriniDaVerificare::CDlgScontriniDaVerificare(QWidget* parent, CDatabase* database,
                                                     const QString& postazione, Emetti emetti)
    : CDorvoDialog(0, parent, database), m_strPostazione(postazione), m_emetti(std::move(emetti)) {
    setWindowTitle(QStringLiteral("Scontrini da verificare"));
    auto* layout = new QVBoxLayout(this);
    m_List = new CDorvoListCtrl(this);
    m_List->setMinimumHeight(160);
    layout->addWidget(m_List, 1);
    auto* comandi = new QHBoxLayout;
    m_btnStampato = new QPushButton(QStringLiteral("Stampato"), this);
    m_btnEmetti = new QPushButton(QStringLiteral("Emetti scontrino"), this);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    CDialogItem::SetID(chiudi, IDCANCEL);
    for (QPushButton* b : {m_btnStampato, m_btnEmetti, chiudi}) {
        // Keeps Enter from pressing one of these buttons, two of which can remove a receipt from
        // the list.
        b->setAutoDefault(false);
        comandi->addWidget(b);
    }
    layout->addLayout(comandi);
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnStampato, &QPushButton::clicked, this, guard([this] { OnStampato(); }));
    connect(m_btnEmetti, &QPushButton::clicked, this, guard([this] { OnEmettiScontrino(); }));
    connect(chiudi, &QPushButton::clicked, this, [this] { reject(); });
}

CDlgScontriniDaVerificare::~CDlgScontriniDaVerificare() = default;

void CDlgScontriniDaVerificare::OnEventInitButtons() {}

bool CDlgScontriniDaVerificare::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColDocumento, QStringLiteral("Documento"), 160,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColData, QStringLiteral("Data"), 160, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColTotale, QStringLiteral("Totale"), 120, LVCFMT_RIGHT,
                                          T::eText);
    return true;
}

bool CDlgScontriniDaVerificare::OnEventLoad() {
    // Rimuovi calls this method again after each deletion, so the old rows must go first or they
    // would appear twice. It also means that a failed query leaves the list empty, after its
    // message.
    m_List->DeleteAllItems();
    try {
        const QList<QVariantList> righe = counter_sql::Righe(
            GetDatabase(),
            "SELECT S.ID_DOCUMENTO, S.TESTO, S.DATA, D.TOTALE FROM SCONTRINO_DA_VERIFICARE S "
            "JOIN DOCUMENTO D ON D.ID = S.ID_DOCUMENTO WHERE S.POSTAZIONE = ? ORDER BY S.DATA, S.ID_DOCUMENTO",
            {m_strPostazione});
        for (const QVariantList& r : righe) {
            // Inserting at the current count appends, which keeps the query's order: oldest first,
            // then by document ID.
            const int row = m_List->InsertItem(m_List->GetItemCount(), r[1].toString());
            // The document ID travels with the row as item data; DocumentoSelezionato reads it
            // back from this same column.
            m_List->SetItemData(row, eColDocumento, DWORD(r[0].toLongLong()));
            m_List->SetItemText(row, eColData, QLocale().toString(r[2].toDateTime(), QStringLiteral("dd/MM/yyyy HH:mm")));
            // This text is more than display: OnEmettiScontrino passes the cell's content to the
            // callback as the total, so a change of format here changes what the callback
            // receives.
            m_List->SetItemText(row, eColTotale, r[3].toString());
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

long CDlgScontriniDaVerificare::DocumentoSelezionato() {
    // The search starts before the first row and returns the first selected one, or a negative
    // number when there is none. The -1 returned in that case makes both callers stop, as they go
    // on only with an ID above 0.
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista"), MB_ICONINFORMATION);
        return -1;
    }
    return long(m_List->GetItemData(row, eColDocumento));
}

void CDlgScontriniDaVerificare::Rimuovi(long idDocumento) {
    // Only the entry in the verification table is deleted, not the document. The filter is the
    // document ID alone, without the workstation.
    GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM SCONTRINO_DA_VERIFICARE WHERE ID_DOCUMENTO = ?"),
                              {QVariant::fromValue(qlonglong(idDocumento))});
    OnEventLoad();
}

void CDlgScontriniDaVerificare::OnStampato() {
    const long id = DocumentoSelezionato();
    if (id > 0)
        Rimuovi(id);
}

void CDlgScontriniDaVerificare::OnEmettiScontrino() {
    const long id = DocumentoSelezionato();
    if (id <= 0)
        return;
    // A valid ID means a row is selected, so this finds the same one again, now to read its total.
    // It must happen before Rimuovi, which rebuilds the list.
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    // With no callback, or one that returns false, the receipt stays listed and can be tried
    // again.
    if (m_emetti && m_emetti(id, m_List->GetItemText(row, eColTotale)))
        Rimuovi(id);
}
