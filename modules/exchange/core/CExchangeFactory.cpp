/*
 * GetExchangeProcedure reads one transfer's row by its number, chooses a procedure class from the
 * row's type and number, and copies the row's settings into the new object. The database work is
 * finished before the object is made. Nothing is run here: handlers and filter parameters are left
 * to the caller.
 */
#include "exchange/core/CExchangeFactory.h"
#include "core/CEsportazioneSet.h"
#include "exchange/driver/CDorvoExchangeXML.h"
#include "exchange/importers/CDorvoImportVarnelArticoli.h"
#include "exchange/importers/CDorvoImportVarnelAzienda.h"
#include "exchange/importers/CDorvoImportVarnelFatture.h"
#include "exchange/importers/CDorvoImportVarnelTosmerArticoli.h"
#include "exchange/sync/CDorvoHttpDownload.h"
#include "exchange/sync/CDorvoHttpUpload.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QMap>

namespace {

QMap<long, std::function<CDorvoImport*()>>& testProcedures() {
    // Built on first use and shared by the whole process, so a creator stays registered until it
    // is removed.
    static QMap<long, std::function<CDorvoImport*()>> procedures;
    return procedures;
}

CDorvoImport* newProcedure(const QString& tipo, long numero) {
    // Both XML types share one class whatever the number; the number matters only for "custom".
    if (tipo == QLatin1String("xmlimport") || tipo == QLatin1String("xmlexport"))
        return new CDorvoExchangeXML;
    if (tipo != QLatin1String("custom"))
        return nullptr;
    // Looked up before the switch, so a registered creator also replaces a built-in number such as
    // 2.
    if (const auto it = testProcedures().constFind(numero); it != testProcedures().cend())
        return it.value()();
    switch (numero) {
    case 2:
        return new CDorvoImportVarnelArticoli;
    case 3:
        return new CDorvoImportVarnelAzienda;
    case 5:
        return new CDorvoHttpDownload;
    case 12:
        return new CDorvoImportVarnelFatture;
    case 17:
        return new CDorvoImportVarnelTosmerArticoli;
    case 1005:
        return new CDorvoHttpUpload;
    default:
        return nullptr;
    }
}

} // namespace

void CExchangeFactory::SetCustomProcedureForTesting(long numero, std::function<CDorvoImport*()> creator) {
    // An empty function takes the registration away, and the number falls back to the switch.
    if (creator)
        testProcedures().insert(numero, std::move(creator));
    else
        testProcedures().remove(numero);
}

// Returns a new object that the caller must delete, or null when the row does not exist, the
// database fails or no class fits the type and number. Only the database failure shows a message.
CDorvoImport* CExchangeFactory::GetExchangeProcedure(long numero) {
    QString descrizione, tipo, parametri, parser;
    long flag = 0, flag2 = 0, flag3 = 0;
    try {
        CEsportazioneSet rs(m_pDatabase);
        rs.m_strFilter = QStringLiteral("NUMERO = ?");
        rs.setFilterParams({qlonglong(numero)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            rs.Close();
            return nullptr;
        }
        // Copied into locals because the recordset ends with the try block.
        descrizione = rs.m_DESCRIZIONE;
        tipo = rs.m_TIPO;
        parametri = rs.m_PARAMETRI;
        parser = rs.m_PARSER;
        flag = rs.m_PARSER_FLAG;
        flag2 = rs.m_PARSER_FLAG2;
        flag3 = rs.m_PARSER_FLAG3;
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return nullptr;
    }
    CDorvoImport* procedure = newProcedure(tipo, numero);
    if (procedure) {
        // Kept as raw text; CheckExchangeParam searches it for a key when the procedure asks.
        procedure->SetExchangeParam(parametri);
        procedure->SetStrParser(parser);
        procedure->SetParserFlag(flag);
        procedure->SetParserFlag2(flag2);
        procedure->SetParserFlag3(flag3);
        procedure->SetDescrizione(descrizione);
    }
    return procedure;
}
