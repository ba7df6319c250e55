/*
 * Builds the setting in which the contract tests run and takes it down again. SetUp fills the base
 * fixture's database, fixes the clock, logs in a user and shows a main window with a tabbed MDI
 * area. A test then adds rows with contract(), gets a view from open() and runs it with search().
 * The user and the clock live outside the fixture object, so TearDown has to put both back or the
 * next test would inherit them.
 */
#pragma once
// The fixture of the contract windows: a private database with two own companies (the user
// logged in works for Alfa), two partners, two contract types and two states, the clock in
// the middle of 2026, and the contract search opened as the program opens it.
#include "partners/tests/CommercialFixture.h"
#include "partners/tests/WhenShown.h"

#include "contracts/search/CViewRicercaContratto.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/CClock.h"
#include "prodb/CPasswordHash.h"

#include <QDateTime>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

class ContractsUi : public CommercialFixture {
protected:
    // These ids repeat the literals in the INSERT statements of SetUp, so a change to one needs
    // the same change to the other. kRossi is the partner 501, not the user "rossi", who is
    // collaborator 50.
    static constexpr long kAlfa = 1, kBeta = 2;
    static constexpr long kRossi = 501, kBianchi = 502;
    static constexpr long kManutenzione = 11, kNoleggio = 12, kAttivo = 21, kChiuso = 22;

    void SetUp() override {
        CommercialFixture::SetUp();
        // A fixed time, 15 June 2026 at 10:00, keeps results that depend on today's date the same
        // on every run.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // The order follows the references: a company comes before its office, and the office
        // before the collaborator who names it.
        for (const char* statement : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (11, 'Via Emilia 1', 1, "
                 "1)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', "
                 "11)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (501, 'Rossi S.r.l.')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (502, 'Bianchi & C.')",
                 "INSERT INTO TIPO_CONTRATTO (ID, DESCRIZIONE) VALUES (11, 'MANUTENZIONE')",
                 "INSERT INTO TIPO_CONTRATTO (ID, DESCRIZIONE) VALUES (12, 'NOLEGGIO')",
                 "INSERT INTO STATO_CONTRATTO (ID, DESCRIZIONE) VALUES (21, 'ATTIVO')",
                 "INSERT INTO STATO_CONTRATTO (ID, DESCRIZIONE) VALUES (22, 'CHIUSO')",
             })
            sql(statement);
        // ID_REFERENCE 50 ties the login to the collaborator inserted above. The hash is made at
        // run time and so is bound as a parameter.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Rossi.1", 1000)});
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "rossi", "Rossi.1"));
        // The company is reached through the rows above: user to collaborator 50, to office 11, to
        // company 1. A break in that chain shows here and not as a puzzling search result later.
        ASSERT_EQ(User()->GetIDSOCIETA(), kAlfa);
        // The main window takes ownership of the area, so m_area is a plain pointer that must not
        // be deleted here.
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(1200, 800);
        m_main.show();
    }
    // The windows are closed first, while the database they use still exists. The login with a
    // password that does not match needs db() too, so it comes before the base TearDown.
    void TearDown() override {
        m_area->closeAllSubWindows();
        User()->CheckAuthentication(&db(), "rossi", "-");
        CClock::Reset();
        CommercialFixture::TearDown();
    }
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }

    // A contract: id, company, partner, series, number, description, start, amount, type, state.
    void contract(long id, long company, long partner, const QString& serie, long numero,
                  const QString& descr, const QString& start, const QString& amount, long type, long state) {
        db().ExecuteSQL(
            "INSERT INTO CONTRATTO (ID, ID_SOCIETA, ID_AZIENDA, SERIE, NUMERO, DESCRIZIONE, DATA_INIZIO, "
            "IMPORTO, ID_TIPO_CONTRATTO, ID_STATO_CONTRATTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {qlonglong(id), qlonglong(company), qlonglong(partner), serie, qlonglong(numero), descr,
             QDate::fromString(start, Qt::ISODate), amount, qlonglong(type), qlonglong(state)});
    }

    // Opens a new search window and returns its view, or null when no document is made or the
    // active window holds another kind of widget. The database and title are set before
    // InitialUpdateFrame, so that the view's first update already finds them.
    CViewRicercaContratto* open() {
        // The template is kept in m_templates, because it must outlive this call for as long as
        // its window is open.
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(1, RUNTIME_CLASS(CDorvoDocument),
                                                                    RUNTIME_CLASS(CDorvoChildFrame),
                                                                    RUNTIME_CLASS(CViewRicercaContratto)));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
        if (!document)
            return nullptr;
        document->SetDatabase(&db());
        document->SetTitle(QStringLiteral("Gestione contratti"));
        tmpl.InitialUpdateFrame();
        return dynamic_cast<CViewRicercaContratto*>(m_area->activeSubWindow()->widget());
    }
    static void search(CViewRicercaContratto* view) {
        // The refresh starts the query and EnsureAllRows brings in the remaining rows, so a test
        // can count or read the list straight afterwards.
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        view->GetList().EnsureAllRows();
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    // Declared last and so destroyed first: the templates go before the main window and its area.
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};
