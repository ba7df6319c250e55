/*
 * Seeds the test database, logs a user in and pins the clock before a test body runs. A test
 * builds a dialog on db() and passes it to the helper that sets its masks, shows it, edits it and
 * confirms it; the resulting values and combo entries are then flattened to text or string lists
 * for comparison. The clock and the user are reached through static calls and outlive one test, so
 * TearDown deals with both before the base fixture's own.
 */
#pragma once
// The fixture of the report-parameter tests: a small warehouse (two companies with a site
// each, collaborators, workstations, a partner, accounts), the logged-in user "rossi" of the
// first company, the clock on 15 June 2026; and the helpers that run a dialog with its masks
// and read its bound values and its combos.
#include "RefTableFixture.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "platform/CClock.h"
#include "prodb/CPasswordHash.h"

#include <QComboBox>
#include <QDateTime>
#include <functional>

class ReportParameters : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        // The expected dates rest on this day: a period that ends today is bound below 2026-06-16,
        // and one that starts with the year begins on 2026-01-01.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        for (const char* statement : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (11, 'Via Emilia 1', 1, 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (21, 'Via Cassia 3', 2, 1)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 11)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (51, 'Bianchi', 'Eva', 11)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (60, 'Verdi', 'Ada', 21)",
                 "INSERT INTO POSTAZIONE (ID) VALUES ('Cassa 1')",
                 "INSERT INTO POSTAZIONE (ID) VALUES ('Cassa d''Ingresso')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (100, 'L''Ortolano S.n.c.')",
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (900, 'Sulmona', '67039', 66)",
                 "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA) VALUES (70, 'Cassa contanti', 1)",
                 "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA) VALUES (71, 'Banca Beta', 2)",
             })
            sql(QLatin1String(statement));
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Rossi.1", 1000)});
        // User "rossi" refers to collaborator 50, whose site 11 belongs to company 1, hence the
        // company expected next. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "rossi", "Rossi.1"));
        ASSERT_EQ(User()->GetIDSOCIETA(), 1);
        User()->SetIDPOSTAZIONE(QStringLiteral("Cassa d'Ingresso"));
    }
    void TearDown() override {
        // Still needs db(), so it comes before the base TearDown; "-" is not the stored password.
        User()->CheckAuthentication(&db(), "rossi", "-");
        CClock::Reset();
        RefTableFixture::TearDown();
    }
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }

    // Shows the dialog with the masks, lets `fill` change it, presses OK.
    template <class T>
    static void run(T& dialog, unsigned long enable, unsigned long mandatory, const std::function<void(T&)>& fill = {}) {
        // Masks go in before show() and edits after it, so `fill` meets the dialog as the masks
        // have set it. OnOK() is called directly, without a modal loop: a refused dialog stays
        // open for the test to examine.
        dialog.SetEnableFlag(enable);
        dialog.SetMandatoryFlag(mandatory);
        dialog.show();
        // Calling an empty std::function would throw.
        if (fill)
            fill(dialog);
        dialog.OnOK();
    }
    // Joins the bound values in marker order, dates in ISO form: company 1 from New Year gives
    // "1;2026-01-01T00:00:00".
    static QString values(const CDorvoParserDialog& dialog) {
        QStringList out;
        for (const QVariant& v : dialog.GetSQLWhereValues())
            out << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString());
        return out.join(';');
    }
    static QStringList items(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Qt emits activated() only for a user's pick, not for setCurrentIndex(), so it is emitted by
    // hand. A missing entry fails the test but leaves only this helper; the caller goes on.
    static void choose(QComboBox* combo, const QVariant& data) {
        const int index = combo->findData(data);
        ASSERT_GE(index, 0) << data.toString().toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // The text must match in full, including the spaces around entries such as " *** Tutte le
    // postazioni *** ".
    static void chooseText(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};
