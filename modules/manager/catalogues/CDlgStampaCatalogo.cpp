/*
 * Lets the user pick a print model from INFO_STAMPA and shows its description. The caller sets
 * m_nTipo before loading, because the kind selects both the query's category and the registry
 * value holding the last choice. Each combo entry carries its model's NUMERO as item data.
 * m_nModello follows the selection, with -1 for none, and OK reads it once more, checks it and
 * stores it for the next opening.
 */
#include "manager/catalogues/CDlgStampaCatalogo.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgStampaCatalogo, CDorvoDialog)

CDlgStampaCatalogo::CDlgStampaCatalogo(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_comboModello(new QComboBox(this)),
      m_editDescrizione(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Stampa catalogo"));
    CDialogItem::SetID(m_comboModello, IDC_MODELLO);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    m_editDescrizione->setReadOnly(true);
    m_comboModello->setMinimumContentsLength(40);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Modello di stampa"), this));
    layout->addWidget(m_comboModello);
    layout->addWidget(m_editDescrizione);
    layout->addWidget(buttons);
    connect(m_comboModello, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeModello(); });
}

CDlgStampaCatalogo::~CDlgStampaCatalogo() = default;

QString CDlgStampaCatalogo::Categoria(long tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("listinocategoria");
    case 2:
        return QStringLiteral("listinoarticolo");
    case 3:
        return QStringLiteral("listinofamiglia");
    default:
        return QString();
    }
}

bool CDlgStampaCatalogo::OnEventLoad() {
    QString stored;
    // The kind is padded to two digits, so kind 2 reads "Report_02". Text that is not a number
    // becomes 0, which selects nothing unless a listed model has that NUMERO.
    if (LoadRegistryValueForClass(QStringLiteral("Report_%1").arg(m_nTipo, 2, 10, QLatin1Char('0')), stored) &&
        !stored.trimmed().isEmpty())
        m_nModello = stored.trimmed().toLong();
    // The first item added to an empty combo becomes current and signals it. Unblocked, that would
    // run OnSelchangeModello and overwrite the remembered m_nModello before it is looked up below.
    const QSignalBlocker block(m_comboModello);
    m_comboModello->clear();
    try {
        CODBCRecordset models(GetDatabase());
        models.setFilterParams({Categoria(m_nTipo)});
        models.Open(CRecordset::forwardOnly,
                    "SELECT NUMERO, PERCORSO FROM INFO_STAMPA WHERE CATEGORIA = ? AND ( F_ATTIVA = 1 ) "
                    "ORDER BY PERCORSO",
                    CRecordset::readOnly);
        while (!models.IsEOF()) {
            m_comboModello->addItem(models.Field("PERCORSO").AsString(),
                                    QVariant::fromValue<qlonglong>(models.Field("NUMERO").AsLong()));
            models.MoveNext();
        }
    } catch (const CDBException& e) {
        // A failed query does not stop the dialog: it opens with the models read so far, possibly
        // none.
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // A remembered model that is no longer active is not found, and index -1 leaves the combo
    // without a selection.
    m_comboModello->setCurrentIndex(m_comboModello->findData(QVariant::fromValue<qlonglong>(m_nModello)));
    // The only model of the kind is the one chosen.
    if (m_comboModello->currentIndex() < 0 && m_comboModello->count() == 1)
        m_comboModello->setCurrentIndex(0);
    // Signals are still blocked, so the member is brought in line by hand. With 7 remembered but
    // only models 3 and 5 listed, the index is -1 and m_nModello goes from 7 to -1.
    m_nModello = m_comboModello->currentIndex() < 0
                     ? -1
                     : static_cast<long>(m_comboModello->currentData().toLongLong());
    ShowDescription();
    return true;
}

void CDlgStampaCatalogo::OnSelchangeModello() {
    const int index = m_comboModello->currentIndex();
    m_nModello = index < 0 ? -1 : static_cast<long>(m_comboModello->itemData(index).toLongLong());
    ShowDescription();
}

void CDlgStampaCatalogo::ShowDescription() {
    // Cleared first, so that no selection, a missing row or a failed query leaves an empty field
    // rather than the previous model's text.
    m_strDescrizione.clear();
    if (m_nModello >= 0) {
        try {
            CODBCRecordset model(GetDatabase());
            model.setFilterParams({QVariant::fromValue<qlonglong>(m_nModello)});
            model.Open(CRecordset::forwardOnly, "SELECT DESCRIZIONE FROM INFO_STAMPA WHERE NUMERO = ?",
                       CRecordset::readOnly);
            if (!model.IsEOF())
                m_strDescrizione = model.Field("DESCRIZIONE").AsString();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        }
    }
    m_editDescrizione->setPlainText(m_strDescrizione);
}

bool CDlgStampaCatalogo::OnEventOK() {
    const int index = m_comboModello->currentIndex();
    m_nModello = index < 0 ? -1 : static_cast<long>(m_comboModello->itemData(index).toLongLong());
    // Catches the -1 of an empty selection as well as 0; the list is then opened for the user to
    // choose from.
    if (m_nModello < 1) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare un modello per la stampa"), MB_ICONINFORMATION);
        m_comboModello->setFocus();
        m_comboModello->showPopup();
        return false;
    }
    // Written only after the check, under the same name OnEventLoad builds, so each kind remembers
    // its own model.
    StoreRegistryValueForClass(QStringLiteral("Report_%1").arg(m_nTipo, 2, 10, QLatin1Char('0')),
                               QString::number(m_nModello));
    return true;
}
