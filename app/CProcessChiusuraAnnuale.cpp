/*
 * Runs the year-end close from the first checks to the commit. Run builds one close object for
 * each area the installed modules call for, lets those objects preset the dialog, then turns the
 * user's answers into a single parameter set that they all receive. Everything up to the dialog's
 * OK happens before the transaction opens, so leaving early needs no rollback; after that point
 * the failure exits go through one rollback helper. The area objects are made once and used twice,
 * first to prepare the options and then to do the close.
 */
#include "CProcessChiusuraAnnuale.h"
#include "CDlgChiusuraAnnuale.h"
#include "CProcessVerificaAperturaAnnuale.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/IDorvoChiusuraArea.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include <QStringList>
#include <exception>
#include <memory>

namespace {

// The runner lives in a function-local static, built at first use and handed out by reference, so
// the setter and Run share one object. While it is empty, Run falls back to DoModal.
std::function<int(CDlgChiusuraAnnuale&)>& dialogRunner() {
    static std::function<int(CDlgChiusuraAnnuale&)> runner;
    return runner;
}
// Shared in the same way as the dialog runner; while it is empty, Run goes straight from the last
// write to the commit.
std::function<void()>& beforeCommit() {
    static std::function<void()> hook;
    return hook;
}

// True at the first active code; the codes are alternatives, so one active module is enough to
// bring an area in.
bool anyModule(std::initializer_list<int> codes) {
    const CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    for (int code : codes)
        if (app->IsModuleActive(code))
            return true;
    return false;
}

// The year named is the one being closed, not the one being opened. No is the default button, so
// pressing Enter by habit does not repeat a close.
bool askAlreadyClosed(int anno) {
    return AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'anno %1 è già stato chiuso!\n\nSi vuole comunque procedere "
                                        "con la sua chiusura?")
                             .arg(anno),
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

using Area = IDorvoChiusuraArea;

// Null has two meanings here: the installation does not run the area, or it does but no creator is
// registered for it. Run tells them apart by testing its own flag together with the pointer.
std::unique_ptr<Area> makeArea(Area::EArea area, bool runs, QWidget* owner, CDatabase* database) {
    if (!runs)
        return nullptr;
    const CDorvoChiusuraAreaRegistry::Creator* creator = CDorvoChiusuraAreaRegistry::Get(area);
    return creator ? (*creator)(owner, database) : nullptr;
}

// An area close; an exception counts as a failure, told to the user.
bool runArea(Area& area, CDatabase* database, const Area::SParametri& parametri) {
    // A plain false from the area is passed on without a message from here; only exceptions are
    // reported. CDBException has its own branch because its text is taken from m_strError.
    try {
        return area.Run(database, parametri);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONERROR);
    } catch (const std::exception& e) {
        AfxMessageBox(QString::fromUtf8(e.what()), MB_ICONERROR);
    }
    return false;
}

} // namespace

CProcessChiusuraAnnuale::CProcessChiusuraAnnuale(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

CProcessChiusuraAnnuale::~CProcessChiusuraAnnuale() = default;

void CProcessChiusuraAnnuale::SetDialogRunner(std::function<int(CDlgChiusuraAnnuale&)> runner) {
    dialogRunner() = std::move(runner);
}

void CProcessChiusuraAnnuale::SetBeforeCommit(std::function<void()> hook) { beforeCommit() = std::move(hook); }

// The order matters: missing areas, opening check, dialog, transaction, lock, second check, area
// closes, opening record, commit. The year and company members change only after the dialog is
// confirmed, so a refusal or a cancel leaves them as the caller set them.
bool CProcessChiusuraAnnuale::Run() {
    // The areas the installation runs (fuel station brings in the warehouse).
    const bool distributore = anyModule({22});
    // Module 22 alone sets both flags, so such an installation needs a warehouse close as well as
    // its own.
    const bool magazzino = distributore || anyModule({4, 5, 6, 19, 24, 27, 29, 30, 31});
    const bool vuoti = anyModule({8});
    std::unique_ptr<Area> areaMagazzino = makeArea(Area::eMagazzino, magazzino, GetWnd(), GetDatabase());
    std::unique_ptr<Area> areaVuoti = makeArea(Area::eVuoti, vuoti, GetWnd(), GetDatabase());
    std::unique_ptr<Area> areaDistributore =
        makeArea(Area::eDistributore, distributore, GetWnd(), GetDatabase());
    // An area the installation runs but whose close is not there would open the new year
    // with nothing carried into it: the close is refused before anything is asked or written.
    QStringList mancanti;
    if (magazzino && !areaMagazzino)
        mancanti << QStringLiteral("magazzino");
    if (vuoti && !areaVuoti)
        mancanti << QStringLiteral("vuoti");
    if (distributore && !areaDistributore)
        mancanti << QStringLiteral("distributore carburante");
    if (!mancanti.isEmpty()) {
        // The last name is taken off so that it can follow " e ". With all three missing the text
        // reads "delle aree magazzino, vuoti e distributore carburante"; with one it reads
        // "dell'area vuoti".
        QString aree = mancanti.takeLast();
        if (!mancanti.isEmpty())
            aree = QStringLiteral("delle aree ") + mancanti.join(QStringLiteral(", ")) +
                   QStringLiteral(" e ") + aree;
        else
            aree = QStringLiteral("dell'area ") + aree;
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nL'anno %1 non può essere chiuso: la chiusura %2 non è ancora "
                           "disponibile in questa versione.\nNulla è stato registrato.")
                .arg(m_nAnnoChiusura)
                .arg(aree),
            MB_ICONWARNING);
        return false;
    }

    CProcessVerificaAperturaAnnuale check(GetWnd(), GetDatabase());
    check.SetIdSocieta(m_lIdSocieta);
    // A year counts as closed when the following one is opened: to close 2023, the check asks
    // about 2024.
    check.SetAnno(m_nAnnoChiusura + 1);
    if (!check.Run())
        return false;
    const bool giaChiuso = check.GetConteggio() > 0;
    if (giaChiuso && !askAlreadyClosed(m_nAnnoChiusura))
        return false;

    CDlgChiusuraAnnuale dialog(GetWnd(), GetDatabase());
    dialog.m_bAnnoGiaChiuso = giaChiuso;
    dialog.m_nAnnoChiusura = m_nAnnoChiusura;
    dialog.m_lIdSocieta = m_lIdSocieta;
    if (areaMagazzino) {
        // Prepara gets the company and the already-closed state before the options are read from
        // the area as the dialog's starting values. An area that is not run leaves its section
        // flag and options in the dialog untouched.
        areaMagazzino->Prepara(m_lIdSocieta, giaChiuso);
        dialog.m_nSezioneMagazzino = 1;
        dialog.m_nRiportaGiacenze = areaMagazzino->GetOpzione(Area::eRiportaGiacenze);
        // This preset comes from the state of the year, not from the area: on for a first close,
        // off when the year was already closed.
        dialog.m_nReimpostaProgressivi = giaChiuso ? 0 : 1;
        dialog.m_nEnableReimpostaProgressivi = areaMagazzino->GetEnableOpzione(Area::eReimpostaProgressivi);
        dialog.m_nEnableRiportaGiacenze = areaMagazzino->GetEnableOpzione(Area::eRiportaGiacenze);
    }
    if (areaVuoti) {
        areaVuoti->Prepara(m_lIdSocieta, giaChiuso);
        dialog.m_nSezioneVuoti = 1;
        dialog.m_nRiportaGiacenzeVuoti = areaVuoti->GetOpzione(Area::eRiportaGiacenzeVuoti);
        dialog.m_nEnableRiportaGiacenzeVuoti = areaVuoti->GetEnableOpzione(Area::eRiportaGiacenzeVuoti);
    }
    if (areaDistributore) {
        areaDistributore->Prepara(m_lIdSocieta, giaChiuso);
        dialog.m_nSezioneDistributore = 1;
        dialog.m_nRiportaGiacenzeCisterne = areaDistributore->GetOpzione(Area::eRiportaGiacenzeCisterne);
        dialog.m_nAggiornaLetturaErogatori = areaDistributore->GetOpzione(Area::eAggiornaLetturaErogatori);
        dialog.m_nEnableRiportaGiacenzeCisterne = areaDistributore->GetEnableOpzione(Area::eRiportaGiacenzeCisterne);
        dialog.m_nEnableAggiornaLetturaErogatori = areaDistributore->GetEnableOpzione(Area::eAggiornaLetturaErogatori);
    }
    const int answer = dialogRunner() ? dialogRunner()(dialog) : dialog.DoModal();
    if (answer != IDOK)
        return false;
    // The dialog can hand back another year or company, so its values replace the members. The
    // lock, the second check, the areas and the opening record all work on these.
    m_nAnnoChiusura = dialog.m_nAnnoChiusura;
    m_lIdSocieta = dialog.m_lIdSocieta;

    Area::SParametri parametri;
    parametri.idSocieta = m_lIdSocieta;
    parametri.idSede = dialog.m_lIdSede;
    parametri.annoChiusura = m_nAnnoChiusura;
    // Every area receives the whole set, including options that belong to the others; the dialog's
    // integers become true for anything but 0.
    parametri.opzioni = {
        {Area::eRiportaGiacenze, dialog.m_nRiportaGiacenze != 0},
        {Area::eReimpostaProgressivi, dialog.m_nReimpostaProgressivi != 0},
        {Area::eAggiornaLetturaErogatori, dialog.m_nAggiornaLetturaErogatori != 0},
        {Area::eRiportaGiacenzeCisterne, dialog.m_nRiportaGiacenzeCisterne != 0},
        {Area::eRiportaGiacenzeVuoti, dialog.m_nRiportaGiacenzeVuoti != 0},
        {Area::eRigeneraGiacenzeAnnoDaChiudere, dialog.m_nRigeneraAnnoDaChiudere != 0},
        {Area::eRiapriAnnoGiaChiuso, dialog.m_nRiapriAnnoGiaChiuso != 0},
        {Area::eRigeneraGiacenzeAnnoDaAprire, dialog.m_nRigeneraAnnoDaAprire != 0},
    };

    const CWaitCursor wait;
    CDatabase* database = GetDatabase();
    try {
        // When the transaction cannot start there is nothing to undo, so this exit returns
        // directly instead of going through the rollback helper.
        BeginControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    // Always gives false, so that an exit can roll back and return in one statement.
    const auto fail = [this] {
        try {
            RollbackControlledTrans();
        } catch (const CDBException&) {
            // The connection is gone: the server rolls the transaction back itself.
        }
        return false;
    };

    // The company's row first: a second workstation closing the same company waits here and
    // then closes nothing.
    try {
        CODBCRecordset lock(database);
        lock.addFilterParam(static_cast<qlonglong>(m_lIdSocieta));
        // The lock belongs to the transaction, not to the recordset: closing the set keeps it, and
        // the commit or the rollback releases it.
        lock.Open("SELECT ID FROM SOCIETA WHERE ID = ? WITH LOCK", CRecordset::forwardOnly, CRecordset::executeDirect);
        const bool found = !lock.IsEOF();
        lock.Close();
        // An id without a row has locked nothing, so going on would leave the close without its
        // protection against a second one.
        if (!found) {
            AfxMessageBox(QStringLiteral("Selezionare la società"), MB_ICONWARNING);
            return fail();
        }
    } catch (const CDBException&) {
        AfxMessageBox(QStringLiteral("La chiusura dell'anno è in corso su un'altra postazione"), MB_ICONWARNING);
        return fail();
    }
    // The year opened since the dialog (another workstation, another run): asked now, before
    // anything is written.
    try {
        // Read again with the year and company chosen in the dialog, which may differ from those
        // of the first check.
        const bool chiusoOra = CProcessVerificaAperturaAnnuale::LeggiConteggio(database, m_lIdSocieta,
                                                                               m_nAnnoChiusura + 1) > 0;
        // The question comes up only if the dialog was not already marked as working on a closed
        // year, so the user is not asked twice. Answering No rolls back, which also frees the
        // company's row.
        if (chiusoOra && !dialog.m_bAnnoGiaChiuso && !askAlreadyClosed(m_nAnnoChiusura))
            return fail();
    } catch (const CDBException& e) {
        AfxMessageBox(QStringLiteral("Errore nella verifica dell'apertura annuale:\n%1").arg(e.m_strError.trimmed()),
                      MB_ICONWARNING);
        return fail();
    }

    bool result = true;
    // The areas run one after the other in the same transaction, warehouse first, and a failure
    // keeps the later ones from starting. An area that is not run leaves the result true.
    if (areaMagazzino && !runArea(*areaMagazzino, database, parametri))
        return fail();
    if (areaVuoti)
        result = runArea(*areaVuoti, database, parametri);
    if (areaDistributore && result)
        result = runArea(*areaDistributore, database, parametri);
    if (result) {
        try {
            // Records the opening of the year after the closed one, 2024 for a close of 2023, and
            // only once every area has succeeded. Being in the same transaction, it cannot remain
            // without the areas' writes.
            database->ExecuteSQL(QStringLiteral("{call AGGIORNA_APERTURA_ANNUALE(?, ?)}"),
                                 {static_cast<qlonglong>(m_lIdSocieta), m_nAnnoChiusura + 1});
        } catch (const CDBException& e) {
            AfxMessageBox(QStringLiteral("Errore durante l'aggiornamento delle informazioni di chiusura/apertura "
                                         "annuale:\n%1.")
                              .arg(e.m_strError.trimmed()),
                          MB_ICONERROR);
            result = false;
        }
    }
    if (!result)
        return fail();
    // At this point all writes are done but not yet committed.
    if (beforeCommit())
        beforeCommit()();
    try {
        CommitControlledTrans();
    } catch (const CDBException& e) {
        // A failed commit is still followed by a rollback, so the connection is not left inside
        // the open transaction.
        ReportError(e);
        return fail();
    }
    return true;
}
