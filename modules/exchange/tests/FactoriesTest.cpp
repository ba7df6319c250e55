// The procedure factory (the class a row of ESPORTAZIONE makes, the row's data copied into
// it, a database error shown) and the parameter-dialog factory (registered or not).
#include "ExchangeFixture.h"
#include "exchange/core/CExchangeFactory.h"
#include "exchange/core/CExchangeParserFactory.h"
#include "exchange/driver/CDorvoExchangeXML.h"
#include "exchange/importers/CDorvoImportVarnelArticoli.h"
#include "exchange/importers/CDorvoImportVarnelAzienda.h"
#include "exchange/importers/CDorvoImportVarnelFatture.h"
#include "exchange/importers/CDorvoImportVarnelTosmerArticoli.h"
#include "exchange/sync/CDorvoHttpDownload.h"
#include "exchange/sync/CDorvoHttpUpload.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/lists/CDorvoParserDialog.h"
#include <memory>
#include <typeinfo>

// Carries run-time class information, so RUNTIME_CLASS(FactoryParser) can be registered for an
// action and the parser factory can create the dialog without naming its type.
class FactoryParser : public CDorvoParserDialog {
    DECLARE_DYNCREATE(FactoryParser)
};
IMPLEMENT_DYNCREATE(FactoryParser, CDorvoParserDialog)

namespace {

// Lets a unique_ptr release a procedure through its own Delete() instead of a delete expression,
// also when an assertion leaves the test early.
struct ProcedureDelete {
    void operator()(CDorvoImport* p) const {
        if (p)
            p->Delete();
    }
};
using Procedure = std::unique_ptr<CDorvoImport, ProcedureDelete>;

class Factories : public ExchangeFixture {
protected:
    // Deletes before inserting so that a number can be used again: the fixture already holds a
    // transfer 5, and the tests rewrite numbers 2 and 40. The three flags differ (4, 5, 6) so that
    // a swapped column would show.
    void row(long numero, const QString& tipo, const QString& parser = {}) {
        sql("DELETE FROM ESPORTAZIONE WHERE NUMERO = ?", {qlonglong(numero)});
        sql("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA, TIPO, PARAMETRI, PARSER, PARSER_FLAG, "
            "PARSER_FLAG2, PARSER_FLAG3) VALUES (?, ?, 1, ?, 'DRVFILE=a.xml;X=1', ?, 4, 5, 6)",
            {qlonglong(numero), QStringLiteral("Trasferimento %1").arg(numero), tipo, parser});
    }
};

TEST_F(Factories, TheRowsKindAndNumberChooseTheProcedureAndItCarriesTheRow) {
    // The kind is matched with its case: "Custom" with number 2 gives nothing, "custom" with
    // number 2 gives the articles import. The number decides only among the "custom" rows; the two
    // xml kinds give the same class for 40 and 41.
    const struct {
        const char* tipo;
        long numero;
        const std::type_info* type; // null: no procedure
    } cases[] = {
        {"xmlimport", 40, &typeid(CDorvoExchangeXML)},
        {"xmlexport", 41, &typeid(CDorvoExchangeXML)},
        {"XMLIMPORT", 42, nullptr},
        {"Custom", 2, nullptr},
        {"custom", 2, &typeid(CDorvoImportVarnelArticoli)},
        {"custom", 3, &typeid(CDorvoImportVarnelAzienda)},
        {"custom", 4, nullptr},
        {"custom", 5, &typeid(CDorvoHttpDownload)},
        {"custom", 12, &typeid(CDorvoImportVarnelFatture)},
        {"custom", 17, &typeid(CDorvoImportVarnelTosmerArticoli)},
        {"custom", 1005, &typeid(CDorvoHttpUpload)},
        {"custom", 99, nullptr},
        {"", 43, nullptr},
    };
    // One factory serves all the cases while the rows change under it, so each call has to read
    // the row afresh: number 2 gives first nothing, then a procedure.
    CExchangeFactory factory(&db());
    for (const auto& c : cases) {
        row(c.numero, c.tipo, "?module=prova&action=parametri");
        Procedure p(factory.GetExchangeProcedure(c.numero));
        if (!c.type) {
            EXPECT_FALSE(p) << c.tipo << " " << c.numero;
            continue;
        }
        ASSERT_TRUE(p) << c.tipo << " " << c.numero;
        // Compares the exact dynamic type; a dynamic_cast would also accept a class derived from
        // the expected one.
        EXPECT_TRUE(typeid(*p) == *c.type) << c.tipo << " " << c.numero;
        EXPECT_EQ(p->GetDescrizione(), QStringLiteral("Trasferimento %1").arg(c.numero));
        EXPECT_EQ(p->GetStrParser(), "?module=prova&action=parametri");
        QString drv;
        // The row's PARAMETRI is "DRVFILE=a.xml;X=1": the value ends at the semicolon, so "a.xml"
        // comes back without the rest.
        EXPECT_TRUE(p->CheckExchangeParam("DRVFILE=", drv));
        EXPECT_EQ(drv, "a.xml");
        EXPECT_EQ(p->GetParserFlag(), 4);
        EXPECT_EQ(p->GetParserFlag2(), 5);
        EXPECT_EQ(p->GetParserFlag3(), 6);
    }
    // no row: nothing, and no message
    EXPECT_FALSE(Procedure(factory.GetExchangeProcedure(777)));
    // Counts over the whole loop too: an unknown kind or number is as silent as a missing row,
    // unlike a database error.
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(Factories, ADatabaseErrorIsShownAndGivesNoProcedure) {
    // Written through the fixture's open connection, so the row is valid and only the unopened
    // database below can make the call fail.
    row(40, "xmlimport");
    CDatabase closed;
    CExchangeFactory factory(&closed);
    EXPECT_EQ(factory.GetDatabase(), &closed);
    EXPECT_FALSE(Procedure(factory.GetExchangeProcedure(40)));
    // Stops the test here if no message came, since first() below needs a recorded request.
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_FALSE(m_messages.LastText().isEmpty());
    EXPECT_EQ(m_messages.Requests().first().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

TEST_F(Factories, TheParameterDialogIsTheOneRegisteredForTheRowsAction) {
    // The two names must equal the module= and action= values in the row's PARSER text, and the
    // registration must precede GetParser.
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction("prova", "parametri",
                                                                          RUNTIME_CLASS(FactoryParser));
    CExchangeFactory factory(&db());
    CExchangeParserFactory parsers;
    EXPECT_EQ(parsers.GetParser(nullptr, nullptr), nullptr);
    const struct {
        const char* parser;
        bool made;
    } cases[] = {{"", false}, {"?module=prova&action=nessuna", false}, {"?module=prova&action=parametri&x=1", true}};
    for (const auto& c : cases) {
        row(40, "xmlexport", c.parser);
        Procedure p(factory.GetExchangeProcedure(40));
        // The procedure exists in every case, even where its row names no dialog or an
        // unregistered one.
        ASSERT_TRUE(p);
        CDorvoParserDialog* dialog = parsers.GetParser(p.get(), nullptr);
        EXPECT_EQ(dialog != nullptr, c.made) << c.parser;
        if (dialog) {
            EXPECT_NE(dynamic_cast<FactoryParser*>(dialog), nullptr);
            EXPECT_EQ(dialog->GetActionString().GetParam("x"), "1");
            // The caller owns the dialog and frees it with Delete(), here while the procedure it
            // was made for is still alive.
            dialog->Delete();
        }
    }
    EXPECT_EQ(m_messages.Count(), 0);
}

} // namespace
