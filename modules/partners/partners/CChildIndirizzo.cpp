/*
 * Holds an address as a postal zone id and a street; province, region, town and CAP are texts
 * derived from the database. OnEventLoad fills them from the zone id, the two list dialogs replace
 * them by a choice, and typing a province code looks up the province's name and region. The
 * members are the source for the fields: handlers change the members first and then show them. The
 * street is the exception, as it travels only through the data exchange.
 */
#include "partners/partners/CChildIndirizzo.h"

#include "core/CProvinciaCompletaSet.h"
#include "core/CZonaPostaleCompletaSet.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgListaZonaPostale.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildIndirizzo, CDorvoChildDialog)

namespace {

QLineEdit* Edit(QWidget* parent, int id, int maxLength, bool upper, bool readOnly) {
    return FormFields::NewEditWithId(parent, id, maxLength, upper, readOnly);
}

} // namespace

CChildIndirizzo::CChildIndirizzo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(5547, parent, database) {
    m_editSigla = Edit(this, 5733, 2, true, false);
    m_btnProvincia = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnProvincia, 5734);
    m_editProvincia = Edit(this, 5735, 0, false, true);
    m_editRegione = Edit(this, 5736, 0, false, true);
    m_editZona = Edit(this, 5737, 0, false, true);
    m_editCap = Edit(this, 5738, 5, false, true);
    m_btnZona = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnZona, 5739);
    m_editVia = Edit(this, 5740, 150, true, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* province = new QGroupBox(QStringLiteral("Provincia"), this);
    auto* provinceGrid = new QGridLayout(province);
    provinceGrid->addWidget(new QLabel(QStringLiteral("Sigla"), province), 0, 0);
    provinceGrid->addWidget(m_editSigla, 0, 1);
    provinceGrid->addWidget(m_btnProvincia, 0, 2);
    provinceGrid->addWidget(new QLabel(QStringLiteral("Nome"), province), 0, 3);
    provinceGrid->addWidget(m_editProvincia, 0, 4);
    provinceGrid->addWidget(new QLabel(QStringLiteral("Regione"), province), 1, 3);
    provinceGrid->addWidget(m_editRegione, 1, 4);
    provinceGrid->setColumnStretch(4, 1);
    m_editSigla->setMaximumWidth(48);
    layout->addWidget(province);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Zona postale / comune"), this), 0, 0);
    grid->addWidget(m_editZona, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("CAP"), this), 0, 2);
    grid->addWidget(m_editCap, 0, 3);
    grid->addWidget(m_btnZona, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Via e numero civico"), this), 1, 0);
    grid->addWidget(m_editVia, 1, 1, 1, 4);
    grid->setColumnStretch(1, 1);
    m_editCap->setMaximumWidth(64);
    layout->addLayout(grid);

    // The tab order the Tab from the code relies on: code, then the province list button.
    setTabOrder(m_editSigla, m_btnProvincia);
    // The filter sees the key press before the edit itself does, which is how eventFilter can
    // notice the Tab.
    m_editSigla->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText, so ShowFields can write the code
    // without starting another lookup.
    connect(m_editSigla, &QLineEdit::textEdited, this, [this] { OnChangeSigla(); });
    connect(m_btnProvincia, &QPushButton::clicked, this, [this] { OnListaProvince(); });
    connect(m_btnZona, &QPushButton::clicked, this, [this] { OnListaZone(); });
}

CChildIndirizzo::~CChildIndirizzo() = default;

void CChildIndirizzo::SetObbligatorio(int obbligatorio) {
    // Any value other than 0 counts as mandatory, so 2 is stored as 1.
    m_bObbligatorio = obbligatorio ? 1 : 0;
    PaintFields();
}

// The street typed by the user reaches m_strVia only here, so the owner must run the exchange
// before it reads GetVia.
void CChildIndirizzo::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editSigla, m_strSigla);
    DDX_Text(pDX, m_editProvincia, m_strProvincia);
    DDX_Text(pDX, m_editRegione, m_strRegione);
    DDX_Text(pDX, m_editZona, m_strZonaPostale);
    DDX_Text(pDX, m_editCap, m_strCap);
    DDX_Text(pDX, m_editVia, m_strVia);
}

bool CChildIndirizzo::OnEventPreLoad() {
    // The colours depend on the operation, which the owner sets after construction, so they are
    // worked out again before the load.
    PaintFields();
    return true;
}

void CChildIndirizzo::SetReadOnly(bool readOnly) {
    // The flag must be stored before PaintFields, which reads it to decide on the colour.
    m_bReadOnly = readOnly;
    CDorvoChildDialog::SetReadOnly(readOnly);
    PaintFields();
}

void CChildIndirizzo::PaintFields() {
    // Outside view mode an optional address is painted as optional; else the default look.
    const bool optional = !m_bReadOnly && GetOperation() != eOperationView && m_bObbligatorio == 0;
    for (QLineEdit* edit : {m_editSigla, m_editVia}) {
        QPalette palette = edit->palette();
        // Only the base colour changes and the rest of the edit's palette is kept. The default
        // colour is written back explicitly, so a pane that becomes mandatory or read-only loses
        // the optional colour.
        palette.setColor(QPalette::Base, optional ? QColor(193, 253, 157) : QPalette().color(QPalette::Base));
        edit->setPalette(palette);
    }
}

// Without a zone id above 0 there is nothing to look up and the texts stay as they are; the same
// holds when no row is found. The street is not part of the row and keeps what SetVia gave. A
// database error is shown and the load still reports success.
bool CChildIndirizzo::OnEventLoad() {
    if (m_lIdZonaPostale <= 0)
        return true;
    try {
        CZonaPostaleCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(QString::number(m_lIdZonaPostale));
        rs.Open();
        if (!rs.IsEOF()) {
            m_strRegione = rs.m_NOMEREGIONE;
            m_strSigla = rs.m_SIGLAPROVINCIA;
            m_strProvincia = rs.m_NOMEPROVINCIA;
            m_strCap = rs.m_CAP;
            m_strZonaPostale = rs.m_NOMEZONAPOSTALE;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

// Runs at every edit of the code. Name and region are cleared first, so a half-typed or unknown
// code, an empty one or a failed query shows none, not those of the previous province.
void CChildIndirizzo::OnChangeSigla() {
    m_strSigla = m_editSigla->text();
    m_strProvincia.clear();
    m_strRegione.clear();
    if (!m_strSigla.isEmpty()) {
        try {
            CProvinciaCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("SIGLAPROVINCIA = ?");
            rs.addFilterParam(m_strSigla);
            rs.Open();
            if (!rs.IsEOF()) {
                m_strProvincia = rs.m_NOMEPROVINCIA;
                m_strRegione = rs.m_NOMEREGIONE;
            }
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    m_editProvincia->setText(m_strProvincia);
    m_editRegione->setText(m_strRegione);
}

bool CChildIndirizzo::eventFilter(QObject* watched, QEvent* event) {
    // Tab from a two-letter code goes on to the province button through the town list.
    if (watched == m_editSigla && event->type() == QEvent::KeyPress && !m_editSigla->isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Tab after exactly two characters, blanks around them not counted, opens the
        // town list: "MI" does, "M" just moves the focus.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier &&
            m_editSigla->text().trimmed().size() == 2)
            QTimer::singleShot(0, this, [this] { OnListaZone(); });
    }
    // The Tab is passed on and not swallowed, so the normal focus change still takes place.
    return CDorvoChildDialog::eventFilter(watched, event);
}

// The street is left out on purpose of the exchange: m_strVia may be older than the text in the
// field, and writing it here would undo what the user has typed.
void CChildIndirizzo::ShowFields() {
    m_editSigla->setText(m_strSigla);
    m_editProvincia->setText(m_strProvincia);
    m_editRegione->setText(m_strRegione);
    m_editZona->setText(m_strZonaPostale);
    m_editCap->setText(m_strCap);
}

void CChildIndirizzo::OnListaZone() {
    try {
        CDlgListaZonaPostale list(this, GetDatabase());
        list.SetOperation(eOperationSelect);
        // Takes the code from the field, not from the member, so the list opens on what is shown;
        // an empty code does not stop it from opening.
        list.SetProvinciaSigla(m_editSigla->text().trimmed());
        if (list.DoModal() != IDOK)
            return;
        m_strSigla = list.GetProvinciaSigla();
        m_strProvincia = list.GetProvinciaNome();
        m_strRegione = list.GetRegioneNome();
        m_strCap = list.GetZonaPostaleCap();
        m_strZonaPostale = list.GetZonaPostaleNome();
        // The zone id is taken together with the texts that describe it, as it is the part the
        // owner stores. Cancelling returns earlier and changes nothing.
        m_lIdZonaPostale = list.GetId();
        ShowFields();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

void CChildIndirizzo::OnListaProvince() {
    try {
        CDlgListaProvincia list(this, GetDatabase());
        list.SetOperation(eOperationSelect);
        if (list.DoModal() != IDOK)
            return;
        m_strSigla = list.GetSiglaProvincia();
        m_strProvincia = list.GetNomeProvincia();
        m_strRegione = list.GetNomeRegione();
        // A province alone fixes no town, so the old zone, its name and its CAP are dropped; kept,
        // they could belong to another province. This happens even if the same province is chosen
        // again.
        m_lIdZonaPostale = -1;
        m_strZonaPostale.clear();
        m_strCap.clear();
        ShowFields();
        // Back on the code field, a Tab leads straight on to the town list of the new province
        // when its code has two letters.
        m_editSigla->setFocus();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}
