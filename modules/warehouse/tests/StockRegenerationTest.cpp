// The stock regeneration dialog: its opening values, the company and year checks, the
// confirmation, the procedure of each module called with company and year, the unit
// coefficients recomputed first in the same transaction, and request 3/12.
#include "DocumentProcessFixture.h"

#include "data/core/CLoggedUser.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "partners/people/CDlgListaSocieta.h"
#include "partners/tests/WhenShown.h"
#include "warehouse/documents/CDlgRigenerazioneGiacenze.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace stock_regeneration_test {

using namespace document_process_test;

// Fixture for the dialog tests. Each test opens a dialog with apri(), presses OK through ok(), and
// reads from chiamate() which procedure ran and with which arguments. The real stock procedures
// never run here, so the tests check the call and not the stock figures.
class StockRegeneration : public DocumentProcessFixture {
protected:
    // The base fixture comes first because traccia() needs its database. The user is set before
    // any dialog opens, since the dialog takes its starting company from it.
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CLoggedUser utente;
        utente.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(utente);
        // All three procedures are replaced, so a call to the wrong one leaves a trace too instead
        // of passing unnoticed.
        for (const char* p : {"GENERA_GIACENZE", "GENERA_GIACENZE_MODA", "GENERA_GIACENZE_DISTRIBUTORE"})
            traccia(p);
    }
    // The stock procedure replaced by one that writes down its call (in the caller's transaction).
    void traccia(const char* procedura) {
        // arg() fills both %1, the procedure's name and the text it stores. Called with company 1
        // and year 2009, GENERA_GIACENZE writes the row GENERA_GIACENZE(1,2009).
        sql(QStringLiteral("CREATE OR ALTER PROCEDURE %1 (ID_SOCIETA INTEGER, ANNO INTEGER) AS BEGIN "
                           "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('traccia', "
                           "'%1(' || :ID_SOCIETA || ',' || :ANNO || ')'); END")
                .arg(QLatin1String(procedura)));
    }
    // The dialog holds pointers to m_host and the database, so it goes before the base fixture is
    // torn down. The current user is shared state and is reset so that it doesn't reach the next
    // test.
    void TearDown() override {
        m_dialog.reset();
        CLoggedUser::Reset();
        DocumentProcessFixture::TearDown();
    }
    // modulo is the module the dialog works for, moduli the list of modules that switches on
    // options such as the company choice; both are set before show(). The returned reference lasts
    // only until the next apri() or m_dialog.reset().
    CDlgRigenerazioneGiacenze& apri(int modulo, const QList<int>& moduli = {}) {
        m_dialog = std::make_unique<CDlgRigenerazioneGiacenze>(&m_host, &db());
        m_dialog->SetIdModulo(modulo);
        m_dialog->ImpostaModuli(moduli);
        m_dialog->show();
        return *m_dialog;
    }
    // OK pressed; whether the dialog closed.
    bool ok() {
        // Closing only hides the dialog: m_dialog still owns it, so its fields can be read
        // afterwards. Answers to message boxes must be queued before this call.
        click(m_dialog.get(), IDOK);
        return !m_dialog->isVisible();
    }
    // An empty list means that no procedure was called or that its transaction was rolled back.
    QStringList chiamate() { return rows("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'traccia'"); }

    std::unique_ptr<CDlgRigenerazioneGiacenze> m_dialog;
};

TEST_F(StockRegeneration, OpensOnTheCurrentYearAndTheUsersCompany) {
    CDlgRigenerazioneGiacenze& dlg = apri(4);
    EXPECT_EQ(dlg.windowTitle(), "Rigenerazione giacenze");
    EXPECT_EQ(dlg.m_editAnno->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(dlg.m_editSocieta->text(), "Alfa S.r.l.");
    EXPECT_FALSE(dlg.m_chkRicalcolaUm->isChecked());
    // without the multi-company module the company stays the user's
    EXPECT_FALSE(dlg.m_btnScegliSocieta->isEnabled());
    EXPECT_FALSE(dlg.m_btnTogliSocieta->isEnabled());
    EXPECT_EQ(CDlgRigenerazioneGiacenze::Procedura(4), "GENERA_GIACENZE");
    EXPECT_EQ(CDlgRigenerazioneGiacenze::Procedura(22), "GENERA_GIACENZE_DISTRIBUTORE");
}

TEST_F(StockRegeneration, ChecksComeBeforeAnyCall) {
    {
        // With 16 in the list the company buttons are enabled, which is the only way to reach an
        // empty company.
        CDlgRigenerazioneGiacenze& dlg = apri(4, {16});
        ASSERT_TRUE(dlg.m_btnTogliSocieta->isEnabled());
        dlg.m_btnTogliSocieta->click();
        EXPECT_TRUE(dlg.m_editSocieta->text().isEmpty());
        EXPECT_FALSE(ok());
        EXPECT_EQ(m_boxes.LastText(), "Selezionare la società");
        // One box only: the check stops the operation before the confirmation is asked.
        EXPECT_EQ(m_boxes.Count(), 1);
    }
    // Empty, three digits and zero are all refused with the same message.
    for (const char* anno : {"", "209", "0"}) {
        m_boxes.Clear();
        CDlgRigenerazioneGiacenze& dlg = apri(4);
        dlg.m_editAnno->setText(QString::fromLatin1(anno));
        EXPECT_FALSE(ok()) << anno;
        EXPECT_TRUE(m_boxes.LastText().startsWith("Inserire l'anno da rigenerare con quattro cifre")) << anno;
        EXPECT_EQ(m_boxes.Count(), 1) << anno;
    }
    // "No" to the confirmation keeps the dialog and its values
    m_boxes.Clear();
    CDlgRigenerazioneGiacenze& dlg = apri(4);
    dlg.m_editAnno->setText("2009");
    dlg.m_chkRicalcolaUm->setChecked(true);
    m_boxes.Answer(IDNO);
    EXPECT_FALSE(ok());
    EXPECT_EQ(m_boxes.LastText(),
              "Questa operazione effettuerà la rigenerazione delle giacenze per l'anno 2009.\nContinuare?");
    EXPECT_EQ(dlg.m_editAnno->text(), "2009");
    EXPECT_TRUE(dlg.m_chkRicalcolaUm->isChecked());
    // No trace is deleted during this test, so this covers the refused companies and years above
    // as well as the "No".
    EXPECT_TRUE(chiamate().isEmpty());
}

TEST_F(StockRegeneration, WithTheMultiCompanyModuleAnotherCompanyIsRegenerated) {
    CDlgRigenerazioneGiacenze& dlg = apri(4, {16});
    dlg.m_editAnno->setText("2010");
    // Set up before the click, because the checks right after the click expect the choice to have
    // been made already.
    whenShown<CDlgListaSocieta>([](CDlgListaSocieta* societa) {
        CDorvoListCtrl* righe = societa->findChild<CDorvoListCtrl*>();
        ASSERT_NE(righe, nullptr);
        // The short name is looked for in both of the first two columns, so the test doesn't
        // depend on their order.
        for (int row = 0; row < righe->GetItemCount(); ++row)
            if (righe->GetItemText(row, 1) == "Beta" || righe->GetItemText(row, 0) == "Beta")
                righe->SelectItem(row, true);
        click(societa, IDOK);
    });
    dlg.m_btnScegliSocieta->click();
    EXPECT_EQ(dlg.m_editSocieta->text(), "Beta S.r.l.");
    EXPECT_EQ(dlg.m_editAnno->text(), "2010");
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(ok());
    // Company 2 comes from the choice in the list; the logged user still belongs to kSocieta.
    EXPECT_EQ(chiamate(), QStringList({"GENERA_GIACENZE(2,2010)"}));
}

TEST_F(StockRegeneration, EachModuleCallsItsProcedureWithCompanyAndYear) {
    // A company other than the fixture's own shows that the argument follows the logged user. The
    // dialog is expected to show RAGIONESOCIALE, not NOME.
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (3, 'Gamma', 'Gamma S.p.A.')");
    CLoggedUser utente;
    utente.SetIDSOCIETA(3);
    CLoggedUser::SetCurrent(utente);
    // Modules 4 and 31 share the general procedure. Module 8 has none, hence the null.
    const struct {
        int modulo;
        const char* chiamata;
    } cases[] = {{19, "GENERA_GIACENZE_MODA(3,2009)"},
                 {4, "GENERA_GIACENZE(3,2009)"},
                 {31, "GENERA_GIACENZE(3,2009)"},
                 {22, "GENERA_GIACENZE_DISTRIBUTORE(3,2009)"},
                 {8, nullptr}};
    for (const auto& c : cases) {
        // Earlier traces are removed so that chiamate() holds this module's call alone.
        sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'traccia'");
        m_boxes.Clear();
        CDlgRigenerazioneGiacenze& dlg = apri(c.modulo);
        EXPECT_EQ(dlg.m_editSocieta->text(), "Gamma S.p.A.");
        dlg.m_editAnno->setText("2009");
        m_boxes.Answer(IDYES);
        EXPECT_TRUE(ok()) << c.modulo;
        EXPECT_EQ(chiamate(), c.chiamata ? QStringList{c.chiamata} : QStringList()) << c.modulo;
        // Two boxes are the confirmation and the final message. Without a procedure only the
        // confirmation appears, and the dialog still closes.
        EXPECT_EQ(m_boxes.Count(), c.chiamata ? 2 : 1) << c.modulo;
        if (c.chiamata) {
            EXPECT_EQ(m_boxes.LastText(), "Rigenerazione delle giacenze per l'anno 2009 effettuata.");
        }
    }
}

// Lines of article A1 in an alternative unit, in its own unit and in neither; a line of
// another year and one of another company.
class StockRegenerationUnits : public StockRegeneration {
protected:
    void SetUp() override {
        StockRegeneration::SetUp();
        causal(400, "F_CLIENTE, F_QUANTITA", "1, -1");
        for (const char* um : {"PZ", "CF", "KG"})
            sql(QStringLiteral("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('%1', '%1')").arg(um));
        article("A1");
        sql("UPDATE ARTICOLO SET UM = 'PZ' WHERE ID = 'A1'");
        sql("INSERT INTO ARTICOLO_UM_ALTERNATIVA (ID_ARTICOLO, ID_UNITA_MISURA, COEFFICIENTE) VALUES ('A1', "
            "'CF', '6')");
        m_2009 = saved(400, QDate(2009, 5, 2), {riga("CF", "1"), riga("PZ", "3"), riga("KG", "2")}, kCliente);
        m_2010 = saved(400, QDate(2010, 5, 2), {riga("CF", "1")}, kCliente);
        m_altra = saved(400, QDate(2009, 5, 2), {riga("CF", "1")}, kCliente, 2);
        // Every line gets a coefficient that recomputing would change, except KG: CF holds 1
        // instead of 6 and PZ holds 3 instead of 1. KG has no coefficient to take, so its 2 must
        // survive.
        sql("UPDATE VOCI_DOCUMENTO SET COEFFICIENTE_UM = CASE UM WHEN 'PZ' THEN '3' WHEN 'KG' THEN '2' ELSE "
            "'1' END");
    }
    CDomainVoceDocumentoMagazzino riga(const char* um, const char* quantita) {
        CDomainVoceDocumentoMagazzino v = line("A1", quantita, "10");
        v.Set_UM(QString::fromLatin1(um));
        return v;
    }
    // Ordered by line number, so the result follows the order in which the lines were given to
    // saved().
    QStringList coefficienti(long id) {
        return rows(
            "SELECT UM || '=' || COEFFICIENTE_UM FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA",
            {qlonglong(id)});
    }
    long m_2009 = 0, m_2010 = 0, m_altra = 0;
};

TEST_F(StockRegenerationUnits, TheUnitsAreRecomputedFirstAndAFailureUndoesBoth) {
    // a regeneration that fails after its own write: nothing of either stays
    sql("CREATE EXCEPTION E_PROVA 'rigenerazione rifiutata'");
    // In Firebird the exception alone already undoes this insert. The coefficients, written by an
    // earlier statement, are what show that the whole transaction is rolled back.
    sql("CREATE OR ALTER PROCEDURE GENERA_GIACENZE (ID_SOCIETA INTEGER, ANNO INTEGER) AS BEGIN "
        "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('traccia', 'scritto'); EXCEPTION E_PROVA; END");
    CDlgRigenerazioneGiacenze& dlg = apri(4);
    dlg.m_editAnno->setText("2009");
    dlg.m_chkRicalcolaUm->setChecked(true);
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(ok());
    EXPECT_TRUE(
        m_boxes.LastText().startsWith("Errore durante la rigenerazione delle giacenze per l'anno 2009:\n"))
        << m_boxes.LastText().toStdString();
    EXPECT_TRUE(m_boxes.LastText().contains("rigenerazione rifiutata"));
    // The mask keeps only the icon bits of the box type, leaving out the button bits.
    EXPECT_EQ(m_boxes.Requests().constLast().type & 0xF0, UINT(MB_ICONSTOP));
    EXPECT_EQ(coefficienti(m_2009), QStringList({"CF=1", "PZ=3", "KG=2"}));
    EXPECT_TRUE(chiamate().isEmpty());
    EXPECT_FALSE(db().IsInTransaction());

    // the real regeneration: the company-year's lines take their unit's coefficient first
    traccia("GENERA_GIACENZE");
    // dlg is no longer valid from here on.
    m_dialog.reset();
    m_boxes.Clear();
    CDlgRigenerazioneGiacenze& di_nuovo = apri(4);
    di_nuovo.m_editAnno->setText("2009");
    di_nuovo.m_chkRicalcolaUm->setChecked(true);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(ok()) << m_boxes.LastText().toStdString();
    // CF takes 6 from the alternative unit, PZ is the article's own unit and takes 1, and KG,
    // being neither, keeps its 2.
    EXPECT_EQ(coefficienti(m_2009), QStringList({"CF=6", "PZ=1", "KG=2"}));
    // The CF lines of 2010 and of the other company would also become 6 if the update were not
    // limited to the chosen company and year.
    EXPECT_EQ(coefficienti(m_2010), QStringList({"CF=1"}));
    EXPECT_EQ(coefficienti(m_altra), QStringList({"CF=1"}));
    EXPECT_EQ(chiamate(), QStringList({"GENERA_GIACENZE(1,2009)"}));
}

TEST_F(StockRegeneration, TheRequestOpensTheDialogOnTheTreesModule) {
    // Registration is global, so Rimuovi() at the end takes the request out again for the tests
    // that follow.
    CDlgRigenerazioneGiacenze::Registra();
    const auto* request = CDorvoShellRegistry::GetRequest(3, 12);
    ASSERT_NE(request, nullptr);
    int modulo = -1;
    // The handler reads the module while the dialog is open, then rejects it so that the request
    // can return. If no dialog appeared, modulo would stay at -1.
    whenShown<CDlgRigenerazioneGiacenze>([&](CDlgRigenerazioneGiacenze* dlg) {
        modulo = dlg->GetIdModulo();
        dlg->reject();
    });
    CDorvoShellCall call;
    call.parent = &m_host;
    call.database = &db();
    call.section = 3;
    call.operation = 12;
    call.info = 19;
    call.moduleCode = 19;
    // The request returns 0 even though the dialog was cancelled.
    EXPECT_EQ((*request)(call), 0);
    EXPECT_EQ(modulo, 19);
    CDlgRigenerazioneGiacenze::Rimuovi();
}

} // namespace stock_regeneration_test
