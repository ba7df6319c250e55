/*
 * Connects the application singleton to a database before the test body and clears its static
 * state afterwards, so a derived fixture can run SQL through db() and choose the running modules
 * before it starts the program.
 */
#pragma once
// The shell tests' start: configuration "prova" on a private copy of the test database,
// connected, the messages answered by a responder.
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/tests/ToolFixture.h"
#include "platform/MessageBoxResponder.h"
#include <QCoreApplication>
#include <memory>

class ShellFixture : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        QCoreApplication::setApplicationName(QStringLiteral("corvaBiz"));
        configure();
        m_responder = std::make_unique<CMessageBoxResponder>();
        ASSERT_TRUE(admin()->GetConnection()->Connect("prova"));
    }
    void TearDown() override {
        // The reader's database pointer and the logged user are static and would outlive this
        // fixture.
        CConfigReader::SetApplicationDatabase(nullptr);
        CLoggedUser::Reset();
        m_responder.reset();
        ToolFixture::TearDown();
    }

    static CApplicationAdministrator* admin() { return CApplicationAdministrator::GetInstance(); }
    CDatabase& db() { return *admin()->GetConnection()->GetDatabase(); }
    // Only these module codes run.
    void runModules(const QList<int>& codes) {
        // With the rest switched off first, {20, 4} leaves just those two on; the application sees
        // it at its next load.
        db().ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 0");
        for (int code : codes)
            db().ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = ?", {code});
    }

    std::unique_ptr<CMessageBoxResponder> m_responder;
};
