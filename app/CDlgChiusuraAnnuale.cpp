/*
 * Dialog that collects the choices for closing a company's year: company, site, year and a set of
 * options. The constructor creates the controls with the options hidden, OnEventPreLoad reveals
 * those its flags ask for, and OnEventLoad reads the company and site names. Choices travel
 * between controls and members through UpdateData, so the handlers read the controls first, change
 * the members and then write them back. A change of company or year checks again whether the year
 * is already closed, which decides the reopening options. OnEventOK validates the company and
 * site; the dialog's own queries only read.
 */
#include "CDlgChiusuraAnnuale.h"
#include "CProcessVerificaAperturaAnnuale.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgChiusuraAnnuale, CDorvoDialog)

namespace {

// Pairs a control ID with its caption, so the constructor can create the options in a loop and
// other methods can find them by ID.
struct SCheck {
    int id;
    const char* caption;
};

const SCheck kMagazzino[] = {
    {CDlgChiusuraAnnuale::IDC_RIPORTA_GIACENZE, "Riporta le giacenze del magazzino nell'anno da aprire"},
    {CDlgChiusuraAnnuale::IDC_REIMPOSTA_PROGRESSIVI,
     "Reimposta i numeri progressivi dei documenti a 1 per l'anno da aprire"},
};
const SCheck kControlliVuoti[] = {
    {CDlgChiusuraAnnuale::IDC_RIPORTA_GIACENZE_VUOTI, "Riporta le giacenze del magazzino dei vuoti nell'anno da aprire"},
};
const SCheck kDistributore[] = {
    {CDlgChiusuraAnnuale::IDC_AGGIORNA_LETTURA_EROGATORI, "Aggiorna la lettura di inizio anno degli erogatori"},
    {CDlgChiusuraAnnuale::IDC_RIPORTA_GIACENZE_CISTERNE, "Riporta le giacenze delle cisterne nell'anno da aprire"},
};
const SCheck kGenerali[] = {
    {CDlgChiusuraAnnuale::IDC_RIGENERA_ANNO_DA_CHIUDERE, "Rigenera le giacenze dell'anno da chiudere"},
    {CDlgChiusuraAnnuale::IDC_RIAPRI_ANNO, "Riapri l'anno già chiuso"},
    {CDlgChiusuraAnnuale::IDC_RIGENERA_ANNO_DA_APRIRE, "Rigenera le giacenze dell'anno da aprire"},
};

// Makes a titled group with one check box per table entry; N comes from the array, so adding an
// entry needs no other change here. Group and boxes start hidden, and the boxes disabled too,
// until OnEventPreLoad turns on what applies.
template <size_t N>
QGroupBox* checkGroup(QWidget* dialog, int id, const QString& title, const SCheck (&checks)[N]) {
    auto* box = new QGroupBox(title, dialog);
    CDialogItem::SetID(box, id);
    auto* layout = new QVBoxLayout(box);
    for (const SCheck& c : checks) {
        auto* check = new QCheckBox(QString::fromUtf8(c.caption), box);
        CDialogItem::SetID(check, c.id);
        check->setVisible(false);
        check->setEnabled(false);
        layout->addWidget(check);
    }
    box->setVisible(false);
    return box;
}

QPushButton* button(QWidget* dialog, int id, const QString& text) {
    auto* b = new QPushButton(text, dialog);
    CDialogItem::SetID(b, id);
    // In a dialog a QPushButton is an auto-default button, so without this Enter could open a
    // picker instead of confirming.
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    return b;
}

// A modal list of (id, text) rows; the chosen row's index, -1 when cancelled.
int pickRow(QWidget* parent, const QString& title, const QList<QPair<long, QString>>& rows, long current) {
    // The list rows are added in the order of `rows`, so the list's row number is also the index
    // into it. The entry whose ID equals `current` starts selected.
    QDialog picker(parent);
    picker.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&picker);
    auto* list = new QListWidget(&picker);
    for (const auto& row : rows) {
        list->addItem(row.second);
        if (row.first == current)
            list->setCurrentRow(list->count() - 1);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &picker);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &picker, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &picker, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &picker, &QDialog::accept);
    layout->addWidget(buttons);
    // OK without a current row, as with an empty list, counts as a cancel.
    if (picker.exec() != QDialog::Accepted || list->currentRow() < 0)
        return -1;
    return list->currentRow();
}

} // namespace

CDlgChiusuraAnnuale::CDlgChiusuraAnnuale(QWidget* parent, CDatabase* database)
    : CDorvoDialog(50, parent, database) {
    const QDate today = CClock::Now().date();
    // Proposes the year just ended: in 2024 it is 2023. An invalid date gives -2, which lies
    // outside the range tested in DoDataExchange.
    m_nAnnoChiusura = today.isValid() ? today.year() - 1 : -2;
    const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    m_lIdSocieta = user->GetIDSOCIETA();
    m_lIdSede = user->GetIDSEDESOCIETA();

    setWindowTitle(QStringLiteral("Chiusura annuale"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editSocieta = new QLineEdit(this);
    m_editSocieta->setReadOnly(true);
    m_editSocieta->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(235, 231, 254); }"));
    CDialogItem::SetID(m_editSocieta, IDC_SOCIETA);
    auto* rowSocieta = new QHBoxLayout;
    rowSocieta->addWidget(m_editSocieta, 1);
    QPushButton* sel = button(this, IDC_SOCIETA_SEL, QStringLiteral("..."));
    QPushButton* desel = button(this, IDC_SOCIETA_DESEL, QStringLiteral("X"));
    // The company buttons stay disabled until OnEventPreLoad enables them; the site buttons are
    // usable from the start.
    sel->setEnabled(false);
    desel->setEnabled(false);
    rowSocieta->addWidget(sel);
    rowSocieta->addWidget(desel);
    form->addRow(QStringLiteral("Società"), rowSocieta);
    m_editAnno = new QLineEdit(this);
    // Limits what can be typed to 0 to 9999; the narrower range of years is tested in
    // DoDataExchange.
    m_editAnno->setValidator(new QIntValidator(0, 9999, m_editAnno));
    m_editAnno->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    CDialogItem::SetID(m_editAnno, IDC_ANNO);
    form->addRow(QStringLiteral("Anno da chiudere"), m_editAnno);
    m_editSede = new QLineEdit(this);
    m_editSede->setReadOnly(true);
    CDialogItem::SetID(m_editSede, IDC_SEDE);
    auto* rowSede = new QHBoxLayout;
    rowSede->addWidget(m_editSede, 1);
    QPushButton* sedeSel = button(this, IDC_SEDE_SEL, QStringLiteral("..."));
    QPushButton* sedeDesel = button(this, IDC_SEDE_DESEL, QStringLiteral("X"));
    rowSede->addWidget(sedeSel);
    rowSede->addWidget(sedeDesel);
    form->addRow(QStringLiteral("Sede società"), rowSede);
    layout->addLayout(form);

    // The positions in m_groups are used again in OnEventPreLoad, so the order here and there must
    // match.
    m_groups[0] = checkGroup(this, IDC_GRUPPO_MAGAZZINO, QStringLiteral("Magazzino"), kMagazzino);
    m_groups[1] = checkGroup(this, IDC_GRUPPO_VUOTI, QStringLiteral("Magazzino vuoti a rendere"), kControlliVuoti);
    m_groups[2] = checkGroup(this, IDC_GRUPPO_DISTRIBUTORE, QStringLiteral("Distributore"), kDistributore);
    for (QGroupBox* g : m_groups)
        layout->addWidget(g);
    // These three options belong to no group; MostraGiaChiuso decides when they are visible.
    for (const SCheck& c : kGenerali) {
        auto* check = new QCheckBox(QString::fromUtf8(c.caption), this);
        CDialogItem::SetID(check, c.id);
        check->setVisible(false);
        check->setEnabled(false);
        layout->addWidget(check);
    }
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    connect(sel, &QPushButton::clicked, this, [this] { OnSocietaSel(); });
    connect(desel, &QPushButton::clicked, this, [this] { OnSocietaDesel(); });
    connect(sedeSel, &QPushButton::clicked, this, [this] { OnSedeSel(); });
    connect(sedeDesel, &QPushButton::clicked, this, [this] { OnSedeDesel(); });
    // The already-closed state follows the year typed.
    connect(m_editAnno, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field merely loses the focus, so the comparison
        // avoids a new database check for an unchanged year. Text that is not a number leaves the
        // year as it was.
        bool ok = false;
        const int anno = m_editAnno->text().toInt(&ok);
        if (ok && anno != m_nAnnoChiusura) {
            m_nAnnoChiusura = anno;
            AggiornaGiaChiuso();
        }
    });
}

CDlgChiusuraAnnuale::~CDlgChiusuraAnnuale() = default;

// Gives null when the ID is not that of a button. The callers use the result directly, so every ID
// passed here must have been created in the constructor.
QAbstractButton* CDlgChiusuraAnnuale::Check(int id) const { return qobject_cast<QAbstractButton*>(GetDlgItem(id)); }

void CDlgChiusuraAnnuale::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editAnno, m_nAnnoChiusura);
    // Tests the value moved by the line before, so it must stay directly after the year's
    // DDX_Text. Years from 2003 to 2100 are accepted.
    DDV_MinMaxInt(pDX, m_nAnnoChiusura, 2003, 2100);
    DDX_Text(pDX, m_editSocieta, m_strSocieta);
    DDX_Text(pDX, m_editSede, m_strSede);
    DDX_Check(pDX, Check(IDC_RIPORTA_GIACENZE_CISTERNE), m_nRiportaGiacenzeCisterne);
    DDX_Check(pDX, Check(IDC_REIMPOSTA_PROGRESSIVI), m_nReimpostaProgressivi);
    DDX_Check(pDX, Check(IDC_RIPORTA_GIACENZE), m_nRiportaGiacenze);
    DDX_Check(pDX, Check(IDC_RIPORTA_GIACENZE_VUOTI), m_nRiportaGiacenzeVuoti);
    DDX_Check(pDX, Check(IDC_AGGIORNA_LETTURA_EROGATORI), m_nAggiornaLetturaErogatori);
    DDX_Check(pDX, Check(IDC_RIAPRI_ANNO), m_nRiapriAnnoGiaChiuso);
    DDX_Check(pDX, Check(IDC_RIGENERA_ANNO_DA_APRIRE), m_nRigeneraAnnoDaAprire);
    DDX_Check(pDX, Check(IDC_RIGENERA_ANNO_DA_CHIUDERE), m_nRigeneraAnnoDaChiudere);
}

// Regenerating the year to close and reopening it make sense only for a closed year, so both
// follow m_bAnnoGiaChiuso. Regenerating the year to open is offered either way. Only visibility
// and enabling change here, not the ticks.
void CDlgChiusuraAnnuale::MostraGiaChiuso() {
    for (int id : {IDC_RIGENERA_ANNO_DA_CHIUDERE, IDC_RIAPRI_ANNO}) {
        Check(id)->setVisible(m_bAnnoGiaChiuso);
        Check(id)->setEnabled(m_bAnnoGiaChiuso);
    }
    Check(IDC_RIGENERA_ANNO_DA_APRIRE)->setVisible(true);
    Check(IDC_RIGENERA_ANNO_DA_APRIRE)->setEnabled(true);
}

// Sets the starting values of the reopening options from m_bAnnoGiaChiuso and reveals the
// sections. That flag and the section and enable members must therefore hold their values before
// this runs.
bool CDlgChiusuraAnnuale::OnEventPreLoad() {
    GetDlgItem(IDC_SOCIETA_SEL)->setEnabled(true);
    GetDlgItem(IDC_SOCIETA_DESEL)->setEnabled(true);
    if (m_bAnnoGiaChiuso)
        m_nRiapriAnnoGiaChiuso = 1;
    m_nRigeneraAnnoDaAprire = m_bAnnoGiaChiuso ? 1 : 0;
    MostraGiaChiuso();
    const struct {
        int section;
        QGroupBox* box;
        QList<QPair<int, int>> checks;
    } sections[] = {
        {m_nSezioneMagazzino,
         m_groups[0],
         {{IDC_REIMPOSTA_PROGRESSIVI, m_nEnableReimpostaProgressivi}, {IDC_RIPORTA_GIACENZE, m_nEnableRiportaGiacenze}}},
        {m_nSezioneVuoti, m_groups[1], {{IDC_RIPORTA_GIACENZE_VUOTI, m_nEnableRiportaGiacenzeVuoti}}},
        {m_nSezioneDistributore,
         m_groups[2],
         {{IDC_RIPORTA_GIACENZE_CISTERNE, m_nEnableRiportaGiacenzeCisterne},
          {IDC_AGGIORNA_LETTURA_EROGATORI, m_nEnableAggiornaLetturaErogatori}}},
    };
    // A section whose flag is 0 stays hidden with its options. In a shown section each option is
    // visible, but its own enable flag decides whether it can be changed.
    for (const auto& s : sections) {
        if (!s.section)
            continue;
        s.box->setVisible(true);
        for (const auto& c : s.checks) {
            Check(c.first)->setVisible(true);
            Check(c.first)->setEnabled(c.second != 0);
        }
    }
    return true;
}

// Builds the site's one-line address and, when asked, reports the company it belongs to. An
// unknown site is no error: the text is empty, the company is -1 and the result is true. False
// means that the database failed and the user has already seen the message.
bool CDlgChiusuraAnnuale::LeggiSede(long idSede, QString& text, long* idSocieta) {
    text.clear();
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(static_cast<qlonglong>(idSede));
        set.Open("SELECT VIA, CAP, NOMEZONAPOSTALE, IDSOCIETA FROM SEDE_SOCIETA_COMPLETA WHERE ID = ?",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!set.IsEOF()) {
            // Each part is followed by a blank, so "Via A 1", "00000" and "Paese" give "Via A 1
            // 00000 Paese ", with a blank at the end.
            text = set.GetString("VIA").trimmed() + QLatin1Char(' ') + set.GetString("CAP").trimmed() +
                   QLatin1Char(' ') + set.GetString("NOMEZONAPOSTALE").trimmed() + QLatin1Char(' ');
            if (idSocieta)
                *idSocieta = set.Field("IDSOCIETA").IsNull() ? -1 : set.GetLong("IDSOCIETA");
        } else if (idSocieta) {
            *idSocieta = -1;
        }
        set.Close();
        return true;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}

bool CDlgChiusuraAnnuale::OnEventLoad() {
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(static_cast<qlonglong>(m_lIdSocieta));
        set.Open("SELECT RAGIONESOCIALE FROM SOCIETA WHERE ID = ?", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        // A company that is not found leaves the name unchanged and loading goes on to the site; a
        // database error stops it.
        if (!set.IsEOF())
            m_strSocieta = set.GetString("RAGIONESOCIALE");
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return LeggiSede(m_lIdSede, m_strSede);
}

// `idSocieta` goes in as the row to preselect and comes out as the choice. Both arguments are
// written only when a row was chosen, so after a cancel or an error the caller still has its old
// values.
bool CDlgChiusuraAnnuale::ScegliSocieta(long& idSocieta, QString& ragioneSociale) {
    QList<QPair<long, QString>> rows;
    try {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT ID, RAGIONESOCIALE FROM SOCIETA ORDER BY RAGIONESOCIALE, ID", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext())
            rows.append({set.GetLong("ID"), set.GetString("RAGIONESOCIALE")});
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    const int row = pickRow(this, QStringLiteral("Società"), rows, idSocieta);
    if (row < 0)
        return false;
    idSocieta = rows[row].first;
    ragioneSociale = rows[row].second;
    return true;
}

bool CDlgChiusuraAnnuale::ScegliSede(long idSocieta, long& idSede) {
    QList<QPair<long, QString>> rows;
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(static_cast<qlonglong>(idSocieta));
        set.Open("SELECT ID, NOMETIPOSEDE, VIA, CAP, NOMEZONAPOSTALE FROM SEDE_SOCIETA_COMPLETA WHERE IDSOCIETA = ? "
                 "ORDER BY ID",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        // The four texts are passed in one arg call, which fills the markers together; chained
        // calls could replace a percent marker that is part of an address.
        for (; !set.IsEOF(); set.MoveNext())
            rows.append({set.GetLong("ID"), QStringLiteral("%1 - %2 %3 %4")
                                                .arg(set.GetString("NOMETIPOSEDE").trimmed(),
                                                     set.GetString("VIA").trimmed(), set.GetString("CAP").trimmed(),
                                                     set.GetString("NOMEZONAPOSTALE").trimmed())});
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    const int row = pickRow(this, QStringLiteral("Sede società"), rows, idSede);
    if (row < 0)
        return false;
    idSede = rows[row].first;
    return true;
}

// A year counts as closed when the following one has been opened: for 2023 the check looks at 2024
// and needs a count above 0. Without a company nothing is queried and the answer is false, as it
// is when the check does not run through.
bool CDlgChiusuraAnnuale::AnnoGiaChiuso(long idSocieta, int anno) {
    if (idSocieta < 0)
        return false;
    CProcessVerificaAperturaAnnuale check(this, GetDatabase());
    check.SetIdSocieta(idSocieta);
    check.SetAnno(anno + 1);
    return check.Run() && check.GetConteggio() > 0;
}

void CDlgChiusuraAnnuale::AggiornaGiaChiuso() {
    const bool chiuso = AnnoGiaChiuso(m_lIdSocieta, m_nAnnoChiusura);
    // With the state unchanged the method stops here, so ticks the user has set by hand survive a
    // change of year or company.
    if (chiuso == m_bAnnoGiaChiuso)
        return;
    m_bAnnoGiaChiuso = chiuso;
    // The proposed ticks for the new state: a closed year is reopened and its next year
    // regenerated, while restarting the document numbers is proposed only for a first closing.
    // These calls change the controls alone; the members follow at the next UpdateData(TRUE).
    Check(IDC_RIAPRI_ANNO)->setChecked(chiuso);
    Check(IDC_RIGENERA_ANNO_DA_CHIUDERE)->setChecked(false);
    Check(IDC_RIGENERA_ANNO_DA_APRIRE)->setChecked(chiuso);
    Check(IDC_REIMPOSTA_PROGRESSIVI)->setChecked(!chiuso);
    MostraGiaChiuso();
}

void CDlgChiusuraAnnuale::OnSocietaSel() {
    long id = m_lIdSocieta;
    QString ragioneSociale;
    if (!ScegliSocieta(id, ragioneSociale))
        return;
    // Brings the typed year and the ticks into the members first; otherwise UpdateData(FALSE)
    // below would put the old values back on screen.
    UpdateData(TRUE);
    if (id == m_lIdSocieta)
        return;
    m_lIdSocieta = id;
    m_strSocieta = ragioneSociale;
    // Must come before AggiornaGiaChiuso, which sets ticks directly in the controls: writing the
    // members out afterwards would undo them.
    UpdateData(FALSE);
    AggiornaGiaChiuso();
    // The site still belongs to the previous company, so a new one is asked for at once. If that
    // choice is cancelled the old site stays, and OnEventOK refuses the mismatch.
    OnSedeSel();
}

void CDlgChiusuraAnnuale::OnSocietaDesel() {
    UpdateData(TRUE);
    m_lIdSocieta = -1;
    // The site goes with the company, since it can only be chosen among that company's sites. -1
    // marks both as not chosen.
    m_lIdSede = -1;
    m_strSocieta.clear();
    m_strSede.clear();
    UpdateData(FALSE);
}

void CDlgChiusuraAnnuale::OnSedeSel() {
    // ScegliSede lists the sites of one company, so a company is required first.
    if (m_lIdSocieta < 0) {
        AfxMessageBox(QStringLiteral("Selezionare la società"), MB_ICONWARNING);
        GetDlgItem(IDC_SOCIETA_SEL)->setFocus();
        return;
    }
    long id = m_lIdSede;
    if (!ScegliSede(m_lIdSocieta, id))
        return;
    UpdateData(TRUE);
    m_lIdSede = id;
    // Rereads the address from the database, as the picker hands back only the ID.
    LeggiSede(m_lIdSede, m_strSede);
    UpdateData(FALSE);
}

void CDlgChiusuraAnnuale::OnSedeDesel() {
    UpdateData(TRUE);
    m_lIdSede = -1;
    m_strSede.clear();
    UpdateData(FALSE);
}

// The tests run from company to site, and the first that fails supplies the message. When
// LeggiSede fails it has already shown its error, so the method returns without a second box.
bool CDlgChiusuraAnnuale::OnEventOK() {
    QString message;
    // Starts at -1, the value LeggiSede also gives for a site that no longer exists or has no
    // company. The chosen company is never negative at the comparison, so such a site is refused
    // as not belonging to it.
    long societaDellaSede = -1;
    QString text;
    if (m_lIdSocieta < 0)
        message = QStringLiteral("Selezionare la società");
    else if (m_lIdSede < 0)
        message = QStringLiteral("Selezionare la sede della società");
    else if (!LeggiSede(m_lIdSede, text, &societaDellaSede))
        return false;
    else if (societaDellaSede != m_lIdSocieta)
        message = QStringLiteral("La sede scelta non appartiene alla società: selezionare la sede della società");
    if (!message.isEmpty()) {
        AfxMessageBox(message, MB_ICONWARNING);
        GetDlgItem(IDC_SOCIETA_SEL)->setFocus();
        return false;
    }
    return true;
}
