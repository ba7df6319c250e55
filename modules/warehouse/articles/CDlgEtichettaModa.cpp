/*
 * Extends the label form with a garment, that is its EAN, size and colour, and with the article's
 * line. The constructor rebuilds part of the base form and redirects its signals, so that changing
 * the article also resets or asks for the garment. The garment comes from a chooser registered
 * with RegistraSceltaCapo and shared by the forms of this class. Size, colour and line have no
 * columns of their own: OnEventLoad takes them from the base's m_strInfo, and OnEventNew and
 * OnEventUpdate put them back there before the base writes the row.
 */
#include "warehouse/articles/CDlgEtichettaModa.h"

#include "controls/CDecimalNumEdit.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

IMPLEMENT_DYNAMIC(CDlgEtichettaModa, CDlgEtichetta)

namespace dlg_etichetta_moda {

// A static inside a function is built on first use, so a chooser can be registered even while
// other static objects are still being set up. It starts empty, which ScegliCapo tests for.
CDlgEtichettaModa::SceltaCapo& sceltaCapoEtichetta() {
    static CDlgEtichettaModa::SceltaCapo scelta;
    return scelta;
}

} // namespace dlg_etichetta_moda

void CDlgEtichettaModa::RegistraSceltaCapo(SceltaCapo scelta) {
    dlg_etichetta_moda::sceltaCapoEtichetta() = std::move(scelta);
}

CDlgEtichettaModa::CDlgEtichettaModa(QWidget* parent, CDatabase* database)
    : CDlgEtichetta(IDD, parent, database) {
    m_btnSelezCapo = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnSelezCapo, IDC_SELEZ_CAPO);
    // The EAN row gets its garment button.
    const int riga = 2;
    // QFormLayout::removeRow deletes the row's widgets, so the base's m_editEan is gone after this
    // call. It must be replaced at once, with its validator and control ID set again, because the
    // base keeps using the pointer in DoDataExchange and CercaArticolo.
    m_form->removeRow(riga);
    m_editEan = FormFields::NewEdit(this, 13, true);
    // The validator holds back typed characters other than digits. It doesn't filter setText, so
    // an EAN coming from the article or the garment is shown as stored.
    m_editEan->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editEan));
    CDialogItem::SetID(m_editEan, IDC_CODICE_EAN);
    auto* rigaEan = new QHBoxLayout;
    rigaEan->addWidget(m_editEan, 1);
    rigaEan->addWidget(m_btnSelezCapo);
    m_form->insertRow(riga, QStringLiteral("Codice EAN"), rigaEan);
    m_editTaglia = FormFields::NewEdit(this, 0, false, true);
    m_editCodColore = FormFields::NewEdit(this, 0, false, true);
    m_editDesColore = FormFields::NewEdit(this, 0, false, true);
    m_editLinea = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editTaglia, IDC_TAGLIA);
    CDialogItem::SetID(m_editCodColore, IDC_COD_COLORE);
    CDialogItem::SetID(m_editDesColore, IDC_DES_COLORE);
    CDialogItem::SetID(m_editLinea, IDC_LINEA);
    // Inserted right below the EAN row, at 3 to 6; the description and the rows after it move down
    // by four.
    m_form->insertRow(riga + 1, QStringLiteral("Taglia"), m_editTaglia);
    m_form->insertRow(riga + 2, QStringLiteral("Cod. colore"), m_editCodColore);
    m_form->insertRow(riga + 3, QStringLiteral("Des. colore"), m_editDesColore);
    m_form->insertRow(riga + 4, QStringLiteral("Linea"), m_editLinea);
    connect(m_btnSelezCapo, &QPushButton::clicked, this, [this] { OnSelezCapo(); });
    // The article choice goes on to the garment.
    disconnect(m_btnSelezArticolo, nullptr, this, nullptr);
    connect(m_btnSelezArticolo, &QPushButton::clicked, this, [this] {
        OnSelezArticolo();
        ScegliCapo();
    });
    // Replaced for the same reason. The base handler knows nothing of the garment and would leave
    // the size and colour of the previous article in place.
    disconnect(m_editCodice, &QLineEdit::textEdited, this, nullptr);
    connect(m_editCodice, &QLineEdit::textEdited, this, [this] { OnChangeCodiceArticoloModa(); });
    // Lets eventFilter see the keys pressed in the code edit.
    m_editCodice->installEventFilter(this);
}

CDlgEtichettaModa::~CDlgEtichettaModa() = default;

void CDlgEtichettaModa::DoDataExchange(CDataExchange* pDX) {
    CDlgEtichetta::DoDataExchange(pDX);
    DDX_Text(pDX, m_editTaglia, m_strTaglia);
    DDX_Text(pDX, m_editCodColore, m_strCodColore);
    DDX_Text(pDX, m_editDesColore, m_strDesColore);
    DDX_Text(pDX, m_editLinea, m_strLinea);
}

// F3 in the article code opens the garment choice. Returning true ends the event there; other
// events go on to the base.
bool CDlgEtichettaModa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editCodice && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        ScegliCapo();
        return true;
    }
    return CDlgEtichetta::eventFilter(watched, event);
}

bool CDlgEtichettaModa::OnEventPreLoad() {
    CDlgEtichetta::OnEventPreLoad();
    if (GetOperation() == eOperationModify) {
        // Read-only stops typing but not setText, so ScegliCapo can still put another garment's
        // EAN here.
        m_editEan->setReadOnly(true);
        m_editEan->setFocusPolicy(Qt::NoFocus);
    }
    return true;
}

bool CDlgEtichettaModa::OnEventLoad() {
    if (!CDlgEtichetta::OnEventLoad())
        return false;
    // Element 0 is skipped because it is derived from size and colour and is composed again at
    // each save.
    m_strTaglia = m_strInfo[1];
    m_strCodColore = m_strInfo[2];
    m_strDesColore = m_strInfo[3];
    m_strLinea = m_strInfo[4];
    return true;
}

bool CDlgEtichettaModa::OnEventNew() {
    // A new label needs both size and colour, and both normally come from the garment choice. The
    // base's checks and the insert follow only after this test.
    if (m_strTaglia.isEmpty() || m_strCodColore.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare un capo."), MB_ICONEXCLAMATION);
        m_btnSelezCapo->setFocus();
        return false;
    }
    // Size and colour code in one text: size "42" and colour "010" give "42 ~ 010". The base
    // writes m_strInfo and knows nothing of the members above, so the copy has to be done before
    // calling it.
    m_strInfo[0] = m_strTaglia + QStringLiteral(" ~ ") + m_strCodColore;
    m_strInfo[1] = m_strTaglia;
    m_strInfo[2] = m_strCodColore;
    m_strInfo[3] = m_strDesColore;
    m_strInfo[4] = m_strLinea;
    return CDlgEtichetta::OnEventNew();
}

bool CDlgEtichettaModa::OnEventUpdate() {
    // Same layout as in OnEventNew; the two have to stay alike, or OnEventLoad would read the
    // values back into the wrong fields.
    m_strInfo[0] = m_strTaglia + QStringLiteral(" ~ ") + m_strCodColore;
    m_strInfo[1] = m_strTaglia;
    m_strInfo[2] = m_strCodColore;
    m_strInfo[3] = m_strDesColore;
    m_strInfo[4] = m_strLinea;
    return CDlgEtichetta::OnEventUpdate();
}

// Runs as the code is typed. The garment belongs to the former article, so its fields are emptied
// before CercaArticolo; clearing afterwards would wipe the EAN that CercaArticolo has just
// written.
void CDlgEtichettaModa::OnChangeCodiceArticoloModa() {
    m_strTaglia.clear();
    m_strCodColore.clear();
    m_strDesColore.clear();
    m_strLinea.clear();
    for (QLineEdit* edit : {m_editEan, m_editTaglia, m_editCodColore, m_editDesColore, m_editLinea})
        edit->clear();
    CercaArticolo();
    // An empty description is taken as "no such article", and the line isn't looked up.
    if (m_strDescrizione.isEmpty())
        return;
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(m_strCodice);
        // FIRST 1 without an ORDER BY: for an article with several lines the database decides
        // which one is shown.
        set.Open("SELECT FIRST 1 LINEA_DESCRIZIONE FROM ARTICOLO_MODA_LINEA WHERE ID_ARTICOLO = ? AND "
                 "ID_LINEA IS NOT "
                 "NULL",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!set.IsEOF())
            m_strLinea = set.GetString("LINEA_DESCRIZIONE");
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    m_editLinea->setText(m_strLinea);
}

// Asks for a garment of the article in the code edit and shows it. It reads the edits directly
// because it runs between data exchanges. With no code there is nothing to choose from, so EAN,
// colour code and size are cleared.
void CDlgEtichettaModa::ScegliCapo() {
    m_strEan = m_editEan->text();
    m_strCodice = m_editCodice->text();
    if (m_strCodice.isEmpty()) {
        m_strEan.clear();
        m_strCodColore.clear();
        m_strTaglia.clear();
    } else {
        const SceltaCapo& scelta = dlg_etichetta_moda::sceltaCapoEtichetta();
        if (!scelta) {
            AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
            // Leaves before the edits are written, so what is on screen stays when no chooser is
            // registered.
            return;
        }
        m_strEan.clear();
        SCapo capo;
        if (scelta(this, GetDatabase(), m_strCodice, capo)) {
            m_strEan = capo.ean;
            m_strTaglia = capo.taglia;
            m_strCodColore = capo.colore;
            m_strDesColore = capo.descrizioneColore;
        }
    }
    m_editEan->setText(m_strEan);
    m_editTaglia->setText(m_strTaglia);
    m_editCodColore->setText(m_strCodColore);
    m_editDesColore->setText(m_strDesColore);
}

void CDlgEtichettaModa::OnSelezCapo() {
    ScegliCapo();
    // The focus moves on to the quantity when an EAN came back; otherwise it stays where it was.
    if (!m_strEan.isEmpty())
        m_editQuantita->setFocus();
}
