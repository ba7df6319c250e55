// A till for the numbering tests: saves new documents of one causal on a Firebird server,
// each numbered with the number the document proposes, as a counter-sale screen does.
//
//   corvaDocumentSaver HOST PORT PATH CAUSAL COUNT COMPANY SITE
//
// The user and password come from ISC_USER and ISC_PASSWORD. It prints "PRONTO" once
// connected and starts at the first line read from its standard input; then, for each save,
// "SALVATO <ok> <proposed> <given>", and each message shown as "MESSAGGIO <text>" (line
// breaks as "|"); "FINE" at the end.
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void out(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8) {
        std::fputs("uso: corvaDocumentSaver HOST PORT PATH CAUSALE NUMERO SOCIETA SEDE\n", stderr);
        return 2;
    }
    CDatabaseParams params;
    params.host = args[1];
    params.port = args[2].toInt();
    params.path = args[3];
    params.user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    params.password = qEnvironmentVariable("ISC_PASSWORD");
    const long causal = args[4].toLong();
    const int count = args[5].toInt();
    CLoggedUser user;
    user.SetIDSOCIETA(args[6].toLong());
    user.SetIDSEDEFATTURAZIONE(args[7].toLong());
    user.SetIDSEDESOCIETA(args[7].toLong());
    CLoggedUser::SetCurrent(user);

    CDatabase db;
    try {
        db.Open(params);
    } catch (const CDBException& e) {
        out(QStringLiteral("CONNESSIONE FALLITA ") + e.m_strError);
        return 3;
    }
    CConfigReader::SetApplicationDatabase(&db);
    CMessageBoxResponder messages;
    out(QStringLiteral("PRONTO"));
    std::string go;
    std::getline(std::cin, go);

    for (int i = 0; i < count; ++i) {
        CDomainDocumentoMagazzino d(&db);
        d.SetCausale(causal);
        const long proposed = d.GeneraNumeroDocumento();
        d.Set_NUMERO(proposed);
        CDomainVoceDocumentoMagazzino line(&db);
        line.Set_ID_ARTICOLO(QStringLiteral("ART%1").arg(i % 7));
        line.Set_QUANTITA(Decimal(1));
        line.Set_PREZZO_PZ(Decimal(i % 5 + 1));
        line.Set_ID_IVA(QStringLiteral("22"), true);
        d.Fwd_DETTAGLIO_Add(&line);
        d.Ricalcola_TOTALI();
        messages.Clear();
        const bool ok = d.DB_AddNew();
        out(QStringLiteral("SALVATO %1 %2 %3").arg(ok ? 1 : 0).arg(proposed).arg(d.Get_NUMERO()));
        for (const MessageBoxRequest& r : messages.Requests())
            out(QStringLiteral("MESSAGGIO ") + QString(r.text).replace(QLatin1Char('\n'), QLatin1Char('|')));
    }
    CConfigReader::SetApplicationDatabase(nullptr);
    db.Close();
    out(QStringLiteral("FINE"));
    return 0;
}
