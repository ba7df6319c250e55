/*
 * Asks for a company and a year, then runs the stock procedure of the current module on a worker
 * that has its own database connection. OnEventOK leads the way: it checks the company and the
 * year, asks for confirmation, turns the module number into a procedure name and passes it to
 * Rigenera, which waits in a modal progress dialog until the task ends. The task keeps its error
 * text, so Rigenera can read it once the dialog has closed. The shell opens the dialog through the
 * request set up by Registra, and the module number must be set before OK is handled because it
 * selects the procedure.
 */
#include "warehouse/documents/CDlgRigenerazioneGiacenze.h"

#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "partners/people/CDlgListaSocieta.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/documents/PulsantiOkAnnulla.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVariant>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgRigenerazioneGiacenze, CDorvoDialog)

namespace rigenerazione_giacenze {

// The procedures of one regeneration, on the worker's own connection to the same database (a
// connection serves only the thread that opened it), in one transaction: all or nothing.
class CTaskRigenerazione : public CDorvoProgressDialog::CProgressTask {
public:
    CTaskRigenerazione(CDatabaseParams params, QString procedura, long societa, int anno, bool ricalcolaUm)
        : m_params(std::move(params)), m_strProcedura(std::move(procedura)), m_lSocieta(societa),
          m_nAnno(anno), m_bRicalcolaUm(ricalcolaUm) {}
    // Gives 1 after the commit and 0 after a caught exception, in which case the error text is
    // filled. The inner handler undoes the transaction and rethrows; the outer ones turn the
    // exception into text, because the dialog's side sees just a number and a string.
    int Run() override {
        SetText(QStringLiteral("Rigenerazione delle giacenze per l'anno %1 in corso... attendere!")
                    .arg(m_nAnno, 4, 10, QLatin1Char('0')));
        try {
            CDatabase db;
            // Opened here and not in the constructor, which runs on the thread that builds the
            // task.
            db.Open(m_params);
            db.BeginTrans();
            try {
                const QVariantList argomenti{qlonglong(m_lSocieta), m_nAnno};
                // Runs before the stock procedure and in the same transaction, so a failure of the
                // second call also undoes the recomputed coefficients.
                if (m_bRicalcolaUm)
                    db.ExecuteSQL(QStringLiteral("{call FIX_COEFFICIENTE_UM_VOCI_DOC (?, ?)}"), argomenti);
                // A marker can stand for a value but not for a procedure name, so the name goes
                // into the text itself; it comes from the fixed names in Procedura.
                db.ExecuteSQL(QStringLiteral("{call %1( ?, ? )}").arg(m_strProcedura), argomenti);
                db.CommitTrans();
            } catch (...) {
                // The failure may have come when no transaction was open any more, hence the test
                // before the rollback.
                if (db.IsInTransaction())
                    db.Rollback();
                throw;
            }
            return 1;
        } catch (const CDBException& e) {
            m_strErrore = e.m_strError;
        } catch (const std::exception& e) {
            m_strErrore = QString::fromLocal8Bit(e.what());
        }
        // Rigenera reports success as an empty string, so an exception without a text must still
        // leave one here or the failure would look like a success.
        if (m_strErrore.isEmpty())
            m_strErrore = QStringLiteral("errore sconosciuto");
        return 0;
    }
    const QString& Errore() const { return m_strErrore; }

private:
    CDatabaseParams m_params;
    QString m_strProcedura;
    long m_lSocieta;
    int m_nAnno;
    bool m_bRicalcolaUm;
    QString m_strErrore;
};

// The id is widened to qlonglong because the size of long differs between platforms and QVariant
// needs one definite type.
QString nomeSocieta(CDatabase* db, long id) {
    return CSqlStatement::Scalar(db, QStringLiteral("SELECT RAGIONESOCIALE FROM SOCIETA WHERE ID = ?"), {qlonglong(id)})
        .toString();
}

} // namespace rigenerazione_giacenze

using namespace rigenerazione_giacenze;

CDlgRigenerazioneGiacenze::CDlgRigenerazioneGiacenze(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_editSocieta(new QLineEdit(this)),
      m_btnScegliSocieta(new QPushButton(QStringLiteral("..."), this)),
      m_btnTogliSocieta(new QPushButton(QStringLiteral("X"), this)), m_editAnno(new QLineEdit(this)),
      m_chkRicalcolaUm(new QCheckBox(QStringLiteral("Ricalcola U. M. alternative"), this)) {
    setWindowTitle(QStringLiteral("Rigenerazione giacenze"));
    m_strAnno = QString::number(QDate::currentDate().year());
    m_lIdSocieta = CLoggedUser::Current().GetIDSOCIETA();
    // Without an application object the list stays empty, and OnEventLoad then leaves both company
    // buttons closed unless ImpostaModuli is called first.
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        m_moduli = app->GetActiveModules();

    m_editSocieta->setReadOnly(true);
    m_editSocieta->setMinimumWidth(260);
    // The validator and the length limit keep out letters and a fifth digit, but a short text such
    // as "25" or an empty one still gets through; OnEventOK does the final check.
    m_editAnno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editAnno));
    m_editAnno->setMaxLength(4);
    m_btnScegliSocieta->setEnabled(false);
    m_btnTogliSocieta->setEnabled(false);
    // In a QDialog push buttons are auto-default, so without this Enter could press one of these
    // two instead of OK.
    for (QPushButton* b : {m_btnScegliSocieta, m_btnTogliSocieta}) {
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    CDialogItem::SetID(m_editSocieta, IDC_SOCIETA);
    CDialogItem::SetID(m_btnScegliSocieta, IDC_SCEGLI_SOCIETA);
    CDialogItem::SetID(m_btnTogliSocieta, IDC_TOGLI_SOCIETA);
    CDialogItem::SetID(m_editAnno, IDC_ANNO);
    CDialogItem::SetID(m_chkRicalcolaUm, IDC_RICALCOLA_UM);
    QHBoxLayout* pulsanti = PulsantiOkAnnulla(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    auto* societa = new QHBoxLayout;
    societa->addWidget(m_editSocieta, 1);
    societa->addWidget(m_btnScegliSocieta);
    societa->addWidget(m_btnTogliSocieta);
    grid->addLayout(societa, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Anno da rigenerare"), this), 1, 0);
    grid->addWidget(m_editAnno, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_chkRicalcolaUm, 2, 1);
    grid->addLayout(pulsanti, 3, 0, 1, 2);

    connect(m_btnScegliSocieta, &QPushButton::clicked, this,
            [this] { OnRigenerazioneGiacenzeSelezionaSocieta(); });
    connect(m_btnTogliSocieta, &QPushButton::clicked, this,
            [this] { OnRigenerazioneGiacenzeDeselezionaSocieta(); });
}

CDlgRigenerazioneGiacenze::~CDlgRigenerazioneGiacenze() = default;

// Several modules share one procedure. An empty result makes OnEventOK refuse the run; module 8
// also lands in the default case, but OnEventOK returns before asking for its procedure.
QString CDlgRigenerazioneGiacenze::Procedura(int idModulo) {
    switch (idModulo) {
    case 4:
    case 24:
    case 27:
    case 29:
    case 31:
        return QStringLiteral("GENERA_GIACENZE");
    case 19:
        return QStringLiteral("GENERA_GIACENZE_MODA");
    case 22:
        return QStringLiteral("GENERA_GIACENZE_DISTRIBUTORE");
    default:
        return {};
    }
}

void CDlgRigenerazioneGiacenze::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editSocieta, m_strSocieta);
    DDX_Text(pDX, m_editAnno, m_strAnno);
    DDX_Check(pDX, m_chkRicalcolaUm, m_bRicalcolaUm);
}

// The company can be changed only when module 16 is among the active ones. If its name cannot be
// read the error is shown and the dialog still opens: the id is already set and the name serves
// just for display.
bool CDlgRigenerazioneGiacenze::OnEventLoad() {
    const bool multiSocieta = m_moduli.contains(16);
    m_btnScegliSocieta->setEnabled(multiSocieta);
    m_btnTogliSocieta->setEnabled(multiSocieta);
    try {
        m_strSocieta = nomeSocieta(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

void CDlgRigenerazioneGiacenze::OnRigenerazioneGiacenzeSelezionaSocieta() {
    CDlgListaSocieta lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK || lista.GetId() < 0)
        return;
    // Brings the typed year and the check box into the members first; otherwise the
    // UpdateData(FALSE) below would put their old values back on screen.
    UpdateData(TRUE);
    m_lIdSocieta = lista.GetId();
    m_strSocieta = lista.GetRagioneSociale();
    UpdateData(FALSE);
}

void CDlgRigenerazioneGiacenze::OnRigenerazioneGiacenzeDeselezionaSocieta() {
    UpdateData(TRUE);
    // A negative id stands for "no company", which OnEventOK refuses.
    m_lIdSocieta = -1;
    m_strSocieta.clear();
    UpdateData(FALSE);
}

// True comes back after a successful regeneration, or for module 8 right after the confirmation.
// The year and the check box are taken from the members, so the fields must have been exchanged
// before this is called.
bool CDlgRigenerazioneGiacenze::OnEventOK() {
    if (m_lIdSocieta < 0) {
        AfxMessageBox(QStringLiteral("Selezionare la società"), MB_ICONWARNING);
        m_btnScegliSocieta->setFocus();
        return false;
    }
    // The year goes to the procedures as four digits: anything else is refused here.
    static const QRegularExpression quattroCifre(QStringLiteral("^[0-9]{4}$"));
    if (!quattroCifre.match(m_strAnno).hasMatch()) {
        AfxMessageBox(QStringLiteral("Inserire l'anno da rigenerare con quattro cifre (per esempio %1).")
                          .arg(QDate::currentDate().year()),
                      MB_ICONWARNING);
        m_editAnno->setFocus();
        return false;
    }
    const int anno = m_strAnno.toInt();
    // The number has lost its leading zeros, so the messages use a padded text: "0025" becomes 25
    // and is shown as "0025" again.
    const QString testoAnno = QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
    if (AfxMessageBox(
            QStringLiteral("Questa operazione effettuerà la rigenerazione delle giacenze per l'anno "
                           "%1.\nContinuare?")
                .arg(testoAnno),
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Module 8 has no procedure of its own: the answer counts as OK without any run and without
    // the closing message.
    if (m_nIdModulo == 8)
        return true;
    const QString procedura = Procedura(m_nIdModulo);
    if (procedura.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nIl modulo %1 non prevede la rigenerazione delle giacenze.")
                .arg(m_nIdModulo),
            MB_ICONWARNING);
        return false;
    }
    const QString errore = Rigenera(procedura, anno);
    if (!errore.isEmpty()) {
        AfxMessageBox(QStringLiteral("Errore durante la rigenerazione delle giacenze per l'anno %1:\n%2.")
                          .arg(testoAnno, errore),
                      MB_ICONSTOP);
        return false;
    }
    AfxMessageBox(QStringLiteral("Rigenerazione delle giacenze per l'anno %1 effettuata.").arg(testoAnno),
                  MB_ICONINFORMATION);
    return true;
}

QString CDlgRigenerazioneGiacenze::Rigenera(const QString& procedura, int anno) {
    CDatabase* db = GetDatabase();
    if (!db || !db->IsOpen())
        return QStringLiteral("connessione al database non aperta");
    CWaitCursor attesa;
    // Declared before the progress dialog, which holds a pointer to it, so that it is destroyed
    // after the dialog. The worker gets the connection parameters, not this dialog's connection.
    CTaskRigenerazione task(db->Params(), procedura, m_lIdSocieta, anno, m_bRicalcolaUm);
    CDorvoProgressDialog progresso(&task, false, this);
    progresso.SetCloseWhenEnded(true);
    progresso.DoModal();
    return progresso.GetResult() == 1 ? QString() : task.Errore();
}

void CDlgRigenerazioneGiacenze::Registra() {
    // The module number must be set between construction and DoModal: it starts at -1, for which
    // Procedura has no name. The caller receives 1 for OK and 0 for everything else.
    CDorvoShellRegistry::RegisterRequest(3, 12, [](const CDorvoShellCall& call) -> long {
        CDlgRigenerazioneGiacenze dlg(call.parent, call.database);
        dlg.SetIdModulo(call.moduleCode);
        return dlg.DoModal() == IDOK ? 1 : 0;
    });
}

void CDlgRigenerazioneGiacenze::Rimuovi() {
    // The pair 3 and 12 must match the one in Registra, or the handler set there would not be the
    // one addressed here.
    CDorvoShellRegistry::RegisterRequest(3, 12, {});
}
