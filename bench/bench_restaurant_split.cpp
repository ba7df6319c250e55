// The restaurant screen's split mode against a plain loop, on a database made from the
// program's schema: a table's bill of 200 lines (dishes, every fourth line a variant of the
// dish above it) in the split mode. Best of three runs, each one "Dividi" edit on every dish
// row in turn, the edit to the totals shown:
//   screen  the in-place edit of the row's "Dividi" cell (the value checked against "Qta"),
//           the posted update (service line, the split totals of the whole bill) and the
//           totals' edits written
//   bare    the same rows' cells in a plain QTableWidget of the same columns: the cell scrolled
//           into view and set, then a plain loop summing split quantity x price over the rows' texts into a line
//           edit
// split_edit_vs_bare is screen / bare. Prints "name: value" lines; the ratio comes last.
#include "BenchDatabase.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CStationKey.h"
#include "platform/LocaleService.h"
#include "warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CCounterSound.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace bench_restaurant_split {

const char* const kName = "bench_restaurant_split";
constexpr int kRighe = 200;
constexpr long kComanda = 50;

// The screen with a table's bill put in its list as the bill's load leaves it.
class CBenchDesk : public CChildDeskRistorazione {
public:
    using CChildDeskRistorazione::CChildDeskRistorazione;
    void Carica(const std::vector<CDomainVoceDocumentoMagazzino>& righe) {
        m_lIdComanda = kComanda;
        m_bOrdineBanco = false;
        for (size_t i = 0; i < righe.size(); ++i)
            FromDomainToLista(int(i), righe[i]);
        AggiornaTotali();
    }
    void Dividi() {
        m_btnDividi->setChecked(true);
        OnBnClickedDeskDividi();
    }
};

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    for (const char* sql :
         {"UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/banco/causale_predefinita', "
          "'301') MATCHING (CHIAVE)",
          "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/banco/precisione/prezzi', "
          "'2') MATCHING (CHIAVE)",
          "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/documento/iva', '22') "
          "MATCHING (CHIAVE)",
          "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_VENDITA_BANCO, "
          "F_NUOVO, F_QUANTITA, F_VALORE) VALUES (301, 'VENDITA BANCO', 'SCONTRINO', 1, 1, 1, -1, -1)",
          "INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (301, 20)",
          "INSERT INTO COMANDA (ID, NUMERO_COPERTI, ID_STATO_COMANDA, PREZZO_COPERTO, PERCENTUALE_SERVIZIO) "
          "VALUES (50, 8, 1, '0', '0')"})
        bench::Exec(kName, db, QString::fromLatin1(sql));
    bench::Exec(kName, db,
                QStringLiteral("INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES ('Cassa 1', '%1')")
                    .arg(CStationKey::Get()));
}

std::vector<CDomainVoceDocumentoMagazzino> conto(CDatabase& db) {
    std::vector<CDomainVoceDocumentoMagazzino> righe;
    for (int i = 0; i < kRighe; ++i) {
        CDomainVoceDocumentoMagazzino v(&db);
        const bool variante = i % 4 == 3;
        v.Set_TIPO(variante ? QStringLiteral("B") : QStringLiteral("A"));
        v.Set_ID_ARTICOLO(variante ? QString() : QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        v.Set_DESCRIZIONE(variante ? QStringLiteral("+ variante %1").arg(i) : QStringLiteral("Piatto n° %1").arg(i));
        v.Set_ID_IVA(QStringLiteral("22"));
        v.Set_ALIQUOTA_IVA(Decimal(22));
        v.Set_QUANTITA(Decimal(4));
        v.Set_PREZZO_PZ_IVATO(Decimal(QStringLiteral("%1.50").arg(5 + i % 20), LOCALE_INVARIANT));
        v.Set_PREZZO_PZ(v.Get_PREZZO_PZ_IVATO() / Decimal(QStringLiteral("1.22"), LOCALE_INVARIANT));
        righe.push_back(v);
    }
    return righe;
}

} // namespace bench_restaurant_split

int main(int argc, char** argv) {
    using namespace bench_restaurant_split;
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    fill(db);
    bench::SignInCompanyUser(db);
    CCounterSound::SetRecorder([](const QString&) {});

    const std::vector<CDomainVoceDocumentoMagazzino> righe = conto(db);
    std::vector<int> piatti;
    for (int i = 0; i < kRighe; ++i)
        if (i % 4 != 3)
            piatti.push_back(i);

    QWidget host;
    host.resize(1200, 800);
    CBenchDesk desk(nullptr, &db);
    desk.SetOperation(eOperationInsert);
    desk.Create(CChildDeskRistorazione::IDD, &host);
    desk.resize(1200, 800);
    host.show();
    QApplication::processEvents();
    desk.ClearControls();
    desk.Carica(righe);
    desk.Dividi();
    if (!desk.IsDivisioneConto())
        bench::Fail(kName, "the split mode did not start");
    CDorvoListEditableCtrl& lista = desk.GetLista();
    double screen = 1e9;
    Decimal totaleScreen(0);
    for (int run = 0; run < 3; ++run) {
        double tempo = 0;
        for (size_t k = 0; k < piatti.size(); ++k) {
            const QString valore = QString::number(1 + int((k + size_t(run)) % 4));
            tempo += bench::Seconds([&] {
                lista.EditItemText(piatti[k], CChildDeskRistorazione::cDividi, valore);
                QApplication::processEvents();
                totaleScreen = desk.GetEditTotale()->Get_Number();
            });
        }
        screen = std::min(screen, tempo / double(piatti.size()));
    }

    // The same rows' cells in a plain table of the same columns, widths and font.
    const int colonne = lista.GetColumnCount();
    QTableWidget table(kRighe, colonne);
    table.resize(lista.size());
    table.setFont(lista.font());
    for (int c = 0; c < colonne; ++c) {
        table.setColumnWidth(c, lista.GetColumnWidth(c));
        table.setColumnHidden(c, !lista.GetColumnVisible(c));
    }
    for (int i = 0; i < kRighe; ++i)
        for (int c = 0; c < colonne; ++c)
            table.setItem(i, c, new QTableWidgetItem(lista.GetItemText(i, c)));
    const int cTipo = CChildDeskRistorazione::cTipo, cDividi = CChildDeskRistorazione::cDividi,
              cPrezzo = CChildDeskRistorazione::cPrezzoIvato;
    QLineEdit totaleBare;
    table.show();
    QApplication::processEvents();
    double bare = 1e9;
    for (int run = 0; run < 3; ++run) {
        for (int i = 0; i < kRighe; ++i)
            table.item(i, cDividi)->setText(QString());
        double tempo = 0;
        for (size_t k = 0; k < piatti.size(); ++k) {
            const QString valore = QString::number(1 + int((k + size_t(run)) % 4));
            tempo += bench::Seconds([&] {
                // The cell edited is shown, as the screen's in-place edit shows it.
                table.scrollToItem(table.item(piatti[k], cDividi));
                table.item(piatti[k], cDividi)->setText(valore);
                double totale = 0, corrente = 0;
                for (int i = 0; i < kRighe; ++i) {
                    if (table.item(i, cTipo)->text().startsWith(u'A'))
                        corrente = table.item(i, cDividi)->text().toDouble();
                    totale += corrente * table.item(i, cPrezzo)->text().toDouble();
                }
                totaleBare.setText(QLocale().toString(totale, 'f', 2));
                QApplication::processEvents();
            });
        }
        bare = std::min(bare, tempo / double(piatti.size()));
    }
    std::printf("rows: %d\nedits: %zu\nscreen_edit_ms: %.3f\nbare_edit_ms: %.3f\ntotal_screen: %s\n"
                "total_bare: %s\n",
                kRighe, piatti.size(), screen * 1e3, bare * 1e3, qPrintable(totaleScreen.ToString(LOCALE_INVARIANT)),
                qPrintable(totaleBare.text()));
    std::printf("split_edit_vs_bare: %.2f\n", screen / bare);
    return 0;
}
