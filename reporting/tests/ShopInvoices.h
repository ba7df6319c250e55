#pragma once
// Invoices on a report test's database as the program saves them: the shop as the initial
// configuration writes it (company, billing site), a customer, the logged-in user, the lines
// through the line object and the invoice through the document object, with the invoice causal
// a new database ships. For the tests of the shipped document templates.
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include <QList>
#include <gtest/gtest.h>

class CShopInvoices {
public:
    static constexpr long kFattura = 101; // the invoice causal a new database ships
    static constexpr long kCliente = 9;
    static constexpr const char* kSocieta =
        "Bottega Alimentari e Gastronomia dei Fratelli Bianchi e Figli S.r.l.";
    static constexpr const char* kNomeCliente =
        "Cooperativa Agricola e Casearia della Valle del Serio Società Agricola";

    explicit CShopInvoices(CDatabase& db) : m_db(db) {
        CClock::SetNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        CConfigReader::SetApplicationDatabase(&m_db);
        m_db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE, PARTITAIVA) VALUES (1, 'Bottega', ?, "
                        "'01234567890')",
                        {QString::fromUtf8(kSocieta)});
        m_db.ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, SEDEFATTURAZIONE) VALUES (1, "
                        "'Via Roma 1', 1, 1)");
        m_db.ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, F_TIPO_RAPPORTO) VALUES (?, ?, "
                        "'09876543210', 2)",
                        {qlonglong(kCliente), QString::fromUtf8(kNomeCliente)});
        // the company's progressives of the year, as the initial-configuration wizard makes them
        m_db.ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, SERIE, RESET_NEW_YEAR, ANNO, ID_SOCIETA) "
                        "SELECT ID, NUMERO, SERIE, RESET_NEW_YEAR, 2026, 1 FROM PROGRESSIVO_TMPL");
        m_db.ExecuteSQL(
            "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
            "SELECT ID_PROGRESSIVO, 2026, ID_CAUSALE, 1 FROM PROGRESSIVO_CAUSALE_TMPL");
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        user.SetIDSEDEFATTURAZIONE(1);
        user.SetIDSEDESOCIETA(1);
        CLoggedUser::SetCurrent(user);
    }
    ~CShopInvoices() {
        CLoggedUser::Reset();
        CClock::Reset();
        CConfigReader::SetApplicationDatabase(nullptr);
    }
    CShopInvoices(const CShopInvoices&) = delete;
    CShopInvoices& operator=(const CShopInvoices&) = delete;

    // An article line at a net price, or sold at its price with VAT (as the counter stores it).
    CDomainVoceDocumentoMagazzino Line(const char* article, const char* description, const char* quantity,
                                       const char* price, bool withVat = false) {
        CDomainVoceDocumentoMagazzino v(&m_db);
        v.Set_ID_ARTICOLO(QString::fromLatin1(article));
        v.Set_DESCRIZIONE(QString::fromUtf8(description));
        v.Set_QUANTITA(Number(quantity));
        v.Set_ID_IVA(QStringLiteral("22"), true);
        if (withVat) {
            v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
            v.Set_PREZZO_PZ_IVATO(Number(price), true);
        } else {
            v.Set_PREZZO_PZ(Number(price), true);
        }
        return v;
    }
    // An invoice to the customer with the lines (and the notes typed in its header), saved; its id.
    // Another causal's document with `causale` (a supplier's, as a load, from the customer's
    // partner card).
    long Invoice(QList<CDomainVoceDocumentoMagazzino> lines, const char* extraDiscount = nullptr,
                 long causale = kFattura, bool fornitore = false, const QString& nota = QString()) {
        CDomainDocumentoMagazzino d(&m_db);
        d.SetCausale(causale);
        // numbered as the document window numbers it: the next of its causal's progressive
        d.Set_NUMERO(d.GeneraNumeroDocumento());
        if (fornitore) {
            d.Set_FORN_ID(kCliente);
            d.Load_Fornitore();
        } else {
            d.Set_CLI_FAT_ID(kCliente);
            d.Load_Cliente();
        }
        if (extraDiscount)
            d.Set_SCONTO_EXTRA(Number(extraDiscount));
        if (!nota.isEmpty())
            d.Set_NOTA(nota);
        for (CDomainVoceDocumentoMagazzino& v : lines)
            d.Fwd_DETTAGLIO_Add(&v);
        d.Ricalcola_TOTALI();
        EXPECT_TRUE(d.DB_AddNew());
        return d.Get_ID();
    }

    static Decimal Number(const char* text) { return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT); }

private:
    CDatabase& m_db;
};
