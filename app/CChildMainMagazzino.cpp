/*
 * Describes the warehouse and sales command trees, one row table for each of ten module codes, and
 * builds the one that applies. Small fragments hold rows that layouts have in common and are
 * spliced in with Include, split at the points where some layout puts a row of its own. The
 * constructor stores the wanted module code; OnEventLoad runs the base class's load, then offers
 * Build either all ten layouts in order of rank or just the one asked for. Arguments given as
 * kInfoM stand in place of a fixed module code, which lets one fragment serve several layouts.
 */
#include "CChildMainMagazzino.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainMagazzino, CChildTreeMain)

using namespace CommandTree;

namespace {

// Statistics reports, by layout.
constexpr int kReports4[] = {4, 20, 23, 28, 25};
constexpr int kReports19[] = {19, 28, 21};
constexpr int kReports6[] = {6, 20};
constexpr int kReports30[] = {30};
constexpr int kReports5[] = {5};
constexpr int kReports27[] = {27, 28, 20};
// Uses kInfoM where the other report lists name their own code, because the table it belongs to
// serves both layout 24 and layout 31.
constexpr int kReportsM20[] = {kInfoM, 20};
constexpr int kReports22[] = {22};
constexpr int kReports29[] = {29, 20, 33};
// Data transfers, by layout.
constexpr int kExchange4[] = {17, 13, 14, 4};
constexpr int kExchange30[] = {17, 13, 30};
constexpr int kExchange5[] = {5, 1};
// Shared by layouts 19, 22, 24, 27, 29 and 31. Layouts 4, 30 and 5 have lists of their own above,
// and layout 6 has no exchange rows.
constexpr int kExchangeM[] = {kInfoM};

// Folders.
constexpr SRow kNuoviCliente[] = {
    Folder("NUOVI DOCUMENTI/MOVIMENTI CLIENTE", kBold | kExpanded),
    Rows(kCausaliCliente, kInfoM),
    Spacer(),
    End(),
};
// For layouts 6, 30 and 5, which have no supplier or generic folder: the caption is that of
// kNuoviCliente, but the rows come from kCausaliNuove instead of kCausaliCliente.
constexpr SRow kNuoviClienteTutte[] = {
    Folder("NUOVI DOCUMENTI/MOVIMENTI CLIENTE", kBold | kExpanded),
    Rows(kCausaliNuove, kInfoM),
    Spacer(),
    End(),
};
// Three expanded folders at top level, for layouts 4, 19, 24, 27 and 31. Layouts 22 and 29 take
// the same rows from kGestioneMovimenti, so a change to a kind of document has to be made there
// too.
constexpr SRow kNuoviClienteFornitoreGenerici[] = {
    Include(kNuoviCliente),
    Folder("NUOVI DOCUMENTI/MOVIMENTI FORNITORE", kBold | kExpanded),
    Rows(kCausaliFornitore, kInfoM),
    Spacer(),
    End(),
    Folder("NUOVI DOCUMENTI/MOVIMENTI GENERICI", kBold | kExpanded),
    Rows(kCausaliGeneriche, kInfoM),
    Spacer(),
    End(),
};
// The documents and new documents of layouts 22 and 29, the new-document folders collapsed.
constexpr SRow kGestioneMovimenti[] = {
    Folder("GESTIONE MOVIMENTI", kBold | kExpanded),
    Leaf("Gestione movimenti", 5, 8, 30, kInfoM),
    Folder("NUOVI DOCUMENTI/MOVIMENTI CLIENTE"),
    Rows(kCausaliCliente, kInfoM),
    Spacer(),
    End(),
    Folder("NUOVI DOCUMENTI/MOVIMENTI FORNITORE"),
    Rows(kCausaliFornitore, kInfoM),
    Spacer(),
    End(),
    Folder("NUOVI DOCUMENTI/MOVIMENTI GENERICI"),
    Rows(kCausaliGeneriche, kInfoM),
    Spacer(),
    End(),
    Spacer(),
    End(),
};
// The leaves of PROCEDURE DI UTILITÀ. The EAN codes are generated for module 4 in the layouts
// other than 4 and 19: the generation knows only the codes of 4 and 19.
constexpr SRow kChiusura[] = {Leaf("Chiusura annuale", 10, 3, 10)};
// Left out of layouts 6, 30 and 5, which is why it is not joined with kChiusura, a row all layouts
// have.
constexpr SRow kRigenerazione[] = {Leaf("Rigenerazione giacenze", 10, 3, 12, kInfoM)};
// Used by layouts 24, 27, 29 and 31. Writing kInfoM here would pass on the code of the layout,
// which the generation does not know.
constexpr SRow kEanArticoli4[] = {Leaf("Generazione Codici EAN articoli", 10, 3, 11, 4)};

// TABELLE: the common rows, split where layouts put rows of their own.
constexpr SRow kTabArticoloBeni[] = {
    Leaf("Articolo", 6, 14, 59),
    Leaf("Aspetto beni", 6, 14, 60),
};
// A fragment of its own because its place varies: layout 24 puts it after "Aspetto beni", the
// other layouts that include it put it before "Articolo".
constexpr SRow kTabAgenzia[] = {Leaf("Agenzia bancaria", 6, 14, 62)};
// Ends at "Causale di trasporto" because layout 19 puts "Colore" next.
constexpr SRow kTabBancaTrasporto[] = {
    Leaf("Banca", 6, 14, 61),
    Leaf("Categoria", 6, 14, 68),
    Leaf("Causale", 6, 14, 70, kInfoM),
    Leaf("Causale di trasporto", 6, 14, 75),
};
// Ends at "Gruppo" because layout 27 puts "Imballi" between it and "Iva".
constexpr SRow kTabCondizioniGruppo[] = {
    Leaf("Condizioni di pagamento", 6, 14, 94),
    Leaf("Configurazione conti magazzino", 6, 14, 84),
    Leaf("Conto", 6, 14, 63),
    Leaf("Documento", 6, 14, 86, kInfoM),
    Leaf("Famiglia", 6, 14, 92),
    Leaf("Fasce sconto", 6, 14, 121),
    Leaf("Gruppo", 6, 14, 96),
};
// Stands alone between two points of insertion: "Imballi" before it in layout 27, "Linea" after it
// in layout 19.
constexpr SRow kTabIva[] = {Leaf("Iva", 6, 14, 99)};
// Ends at "Progressivo" because the next row, "Promozione", is missing from layouts 5, 6 and 30.
constexpr SRow kTabListiniProgressivo[] = {
    Leaf("Listini", 6, 14, 101),
    Leaf("Mezzo trasporto", 6, 14, 104),
    Leaf("Porto merci", 6, 14, 110),
    Leaf("Progressivo", 6, 14, 111, kInfoM),
};
constexpr SRow kTabPromozione[] = {Leaf("Promozione", 6, 14, 112)};
// Layout 19 leaves this row out and has "Scala taglie" and "Stagione" in its place; layout 29 puts
// "Sala" and "Stato comanda" after it.
constexpr SRow kTabReparto[] = {Leaf("Reparto", 6, 14, 117)};
// Separate because layout 19 follows it with "Taglia" and "Tessuto", and layout 29 with "Stato
// tavolo".
constexpr SRow kTabStatoDocumento[] = {Leaf("Stato documento", 6, 14, 130)};
// Closes the TABELLE folder as well. A table that includes it, directly or through kTabDaListini,
// must have opened that folder and must not add an End of its own; rows placed after it would fall
// outside the folder.
constexpr SRow kTabFine[] = {
    Leaf("Tipo pagamento", 6, 14, 136),
    Leaf("Trasporto", 6, 14, 140),
    Leaf("Unità di misura", 6, 14, 142),
    Leaf("Vettore", 6, 14, 144),
    Spacer(),
    End(),
};
// From "Listini" to the end, for the layouts with and without "Promozione".
constexpr SRow kTabDaListini[] = {
    Include(kTabListiniProgressivo), Include(kTabPromozione), Include(kTabReparto),
    Include(kTabStatoDocumento),     Include(kTabFine),
};
// Has to stay in step with kTabDaListini: a fragment added there usually belongs here too. Layouts
// 5, 6 and 30 use it.
constexpr SRow kTabDaListiniSenzaPromozione[] = {
    Include(kTabListiniProgressivo),
    Include(kTabReparto),
    Include(kTabStatoDocumento),
    Include(kTabFine),
};

// Layout 4 (and 31).
constexpr SRow kTabelle4[] = {
    Folder("TABELLE"),  Include(kTabAgenzia), Include(kTabArticoloBeni), Include(kTabBancaTrasporto),
    Include(kTabCondizioniGruppo), Include(kTabIva), Include(kTabDaListini),
};
// For layouts 6 and 30. Layout 5 cannot use it, since its "Articolo" leaf carries an extra
// argument.
constexpr SRow kTabelleSenzaPromozione[] = {
    Folder("TABELLE"),  Include(kTabAgenzia), Include(kTabArticoloBeni), Include(kTabBancaTrasporto),
    Include(kTabCondizioniGruppo), Include(kTabIva), Include(kTabDaListiniSenzaPromozione),
};

// The one layout with a folder for bills of materials, whose rows come from kCausaliNuove with the
// fixed code 25 instead of kInfoM. Its tables are also those of layout 31, so an edit to kTabelle4
// shows in both.
constexpr SRow kLayout4[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione documenti", 5, 8, 30, kInfoM),
    Leaf("Gestione lotti", 6, 14, 102),
    Leaf("Stampa etichette lotti", 8, 14, 91, kInfoM),
    Leaf("Gestione scontrini", 8, 14, 86, 20),
    Leaf("Gestione condizioni di vendita", 8, 14, 83, 4),
    Leaf("Stampa etichette articoli", 8, 14, 90, kInfoM),
    Spacer(),
    End(),
    Include(kNuoviClienteFornitoreGenerici),
    Folder("NUOVI DOCUMENTI/MOVIMENTI DI DISTINTA BASE", kBold | kExpanded),
    Rows(kCausaliNuove, 25),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports4),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Include(kRigenerazione),
    Leaf("Generazione Codici EAN articoli", 10, 3, 11, kInfoM),
    Exchange(kExchange4),
    Spacer(),
    End(),
    Include(kTabelle4),
};

// Receipts take code 21 here, where layouts 4, 24 and 31 take 20, and the report list has 21 as
// well. The EAN leaf has another label than in layout 4 but the same numbers. TABELLE is put
// together fragment by fragment, to fit in six rows of its own from "Colore" to "Tessuto".
constexpr SRow kLayout19[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione documenti", 5, 8, 30, kInfoM),
    Leaf("Gestione lotti", 6, 14, 102),
    Leaf("Stampa etichette lotti", 8, 14, 91, kInfoM),
    Leaf("Gestione scontrini", 8, 14, 86, 21),
    Leaf("Stampa etichette articoli", 8, 14, 90, kInfoM),
    Spacer(),
    End(),
    Include(kNuoviClienteFornitoreGenerici),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports19),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Include(kRigenerazione),
    Leaf("Generazione Codici EAN capi", 10, 3, 11, kInfoM),
    Exchange(kExchangeM),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Include(kTabAgenzia),
    Include(kTabArticoloBeni),
    Include(kTabBancaTrasporto),
    Leaf("Colore", 6, 14, 82, kInfoM),
    Include(kTabCondizioniGruppo),
    Include(kTabIva),
    Leaf("Linea", 6, 14, 100, kInfoM),
    Include(kTabListiniProgressivo),
    Include(kTabPromozione),
    Leaf("Scala taglie", 6, 14, 119, kInfoM),
    Leaf("Stagione", 6, 14, 125, kInfoM),
    Include(kTabStatoDocumento),
    Leaf("Taglia", 6, 14, 132, kInfoM),
    Leaf("Tessuto", 6, 14, 133, kInfoM),
    Include(kTabFine),
};

// The smallest set of utilities: just the yearly closing, with neither stock regeneration nor data
// exchange.
constexpr SRow kLayout6[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione documenti", 5, 8, 30, kInfoM),
    Leaf("Gestione articoli", 6, 14, 59),
    Spacer(),
    End(),
    Include(kNuoviClienteTutte),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports6),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Spacer(),
    End(),
    Include(kTabelleSenzaPromozione),
};

// The lot label leaf passes a fixed 4, where layouts 4, 19 and 27 pass kInfoM for the same
// command.
constexpr SRow kLayout30[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione documenti", 5, 8, 30, kInfoM),
    Leaf("Gestione articoli", 6, 14, 59),
    Leaf("Gestione lotti", 6, 14, 102),
    Leaf("Stampa etichette lotti", 8, 14, 91, 4),
    Spacer(),
    End(),
    Include(kNuoviClienteTutte),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports30),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Exchange(kExchange30),
    Spacer(),
    End(),
    Include(kTabelleSenzaPromozione),
};

// Writes out "Articolo" and "Aspetto beni" instead of including kTabArticoloBeni, because
// "Articolo" passes 5 here. A change to that fragment does not reach this layout.
constexpr SRow kLayout5[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione documenti", 5, 8, 30, kInfoM),
    Leaf("Gestione condizioni di vendita", 8, 14, 83, 4),
    Spacer(),
    End(),
    Include(kNuoviClienteTutte),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports5),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Exchange(kExchange5),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Include(kTabAgenzia),
    Leaf("Articolo", 6, 14, 59, 5),
    Leaf("Aspetto beni", 6, 14, 60),
    Include(kTabBancaTrasporto),
    Include(kTabCondizioniGruppo),
    Include(kTabIva),
    Include(kTabDaListiniSenzaPromozione),
};

// Close to layout 4, but without receipts and conditions of sale, with the fixed-code EAN leaf,
// and with "Imballi" among the tables.
constexpr SRow kLayout27[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione documenti", 5, 8, 30, kInfoM),
    Leaf("Gestione lotti", 6, 14, 102),
    Leaf("Stampa etichette lotti", 8, 14, 91, kInfoM),
    Leaf("Stampa etichette articoli", 8, 14, 90, kInfoM),
    Spacer(),
    End(),
    Include(kNuoviClienteFornitoreGenerici),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports27),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Include(kRigenerazione),
    Include(kEanArticoli4),
    Exchange(kExchangeM),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Include(kTabAgenzia),
    Include(kTabArticoloBeni),
    Include(kTabBancaTrasporto),
    Include(kTabCondizioniGruppo),
    Leaf("Imballi", 6, 14, 97),
    Include(kTabIva),
    Include(kTabDaListini),
};

// Tobacconist (24) and newsagent (31): the newsagent keeps the tables of layout 4.
constexpr SRow kGestioniScontrini[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione documenti", 5, 8, 30, kInfoM),
    Leaf("Gestione scontrini", 8, 14, 86, 20),
    Spacer(),
    End(),
    Include(kNuoviClienteFornitoreGenerici),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReportsM20),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Include(kRigenerazione),
    Include(kEanArticoli4),
    Exchange(kExchangeM),
    Spacer(),
    End(),
};
// Holds the same table rows as kTabelle4; the difference is the order, with "Articolo" and
// "Aspetto beni" ahead of "Agenzia bancaria".
constexpr SRow kLayout24[] = {
    Include(kGestioniScontrini),
    Folder("TABELLE"),
    Include(kTabArticoloBeni),
    Include(kTabAgenzia),
    Include(kTabBancaTrasporto),
    Include(kTabCondizioniGruppo),
    Include(kTabIva),
    Include(kTabDaListini),
};
// Two complete parts in a row: kGestioniScontrini closes its last folder before kTabelle4 opens
// the next.
constexpr SRow kLayout31[] = {
    Include(kGestioniScontrini),
    Include(kTabelle4),
};

// Shares no table fragment with the other layouts; TABELLE is written out in full. Number 66
// serves three leaves under GESTIONI, told apart by the last argument: 4 for fuels, 1 for various
// articles, 5 for lubricants. The "Carburante" and "Lubrificante" tables repeat 4 and 5, so these
// values have to agree in both places.
constexpr SRow kLayout22[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione carburanti", 15, 14, 66, 4),
    Leaf("Gestione articoli vari", 15, 14, 66, 1),
    Leaf("Gestione lubrificanti", 16, 14, 66, 5),
    Spacer(),
    End(),
    Include(kGestioneMovimenti),
    Folder("GESTIONE EROGATORI", kBold | kExpanded),
    Leaf("Gestione erogatori", 13, 14, 89),
    Leaf("Pianificazione prezzi del carburante agli erogatori", 13, 7, 24),
    Leaf("Gestione giornale erogatori", 5, 7, 25),
    Leaf("Nuovo giornale erogatori", 13, 7, 22),
    Spacer(),
    End(),
    Folder("GESTIONE CISTERNE", kBold | kExpanded),
    Leaf("Gestione cisterne", 14, 14, 79),
    Leaf("Gestione movimenti cisterne", 5, 7, 26, 4),
    Spacer(),
    End(),
    Folder("GESTIONE CASSA", kBold | kExpanded),
    Rows(kCausaliMovimentoDistributore),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports22),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Include(kRigenerazione),
    Exchange(kExchangeM),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Leaf("Buoni carburante", 6, 14, 64),
    Leaf("Carte di credito", 6, 14, 67),
    Leaf("Carburante", 6, 14, 66, 4),
    Leaf("Causale", 6, 14, 70, kInfoM),
    Leaf("Causale movimento carburante", 6, 14, 72),
    Leaf("Causale movimento distributore", 6, 14, 73),
    Leaf("Cisterna", 6, 14, 79),
    Leaf("Erogatore", 6, 14, 89),
    Leaf("Lubrificante", 6, 14, 66, 5),
    Spacer(),
    End(),
};

// Here the utilities come before the reports, the reverse of the other layouts. The fragments of
// kTabDaListini are listed one by one, since "Sala", "Stato comanda" and "Stato tavolo" go between
// them.
constexpr SRow kLayout29[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione comande", 5, 10, 37),
    Spacer(),
    End(),
    Include(kGestioneMovimenti),
    Folder("PROCEDURE DI UTILITÀ"),
    Include(kChiusura),
    Include(kRigenerazione),
    Include(kEanArticoli4),
    Exchange(kExchangeM),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReports29),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Include(kTabAgenzia),
    Include(kTabArticoloBeni),
    Include(kTabBancaTrasporto),
    Include(kTabCondizioniGruppo),
    Include(kTabIva),
    Include(kTabListiniProgressivo),
    Include(kTabPromozione),
    Include(kTabReparto),
    Leaf("Sala", 6, 14, 118),
    Leaf("Stato comanda", 6, 14, 126),
    Include(kTabStatoDocumento),
    Leaf("Stato tavolo", 6, 14, 131),
    Include(kTabFine),
};

} // namespace

// The code is just stored here and is not checked; it takes effect when OnEventLoad reads it, and
// nothing in the class changes it afterwards.
CChildMainMagazzino::CChildMainMagazzino(QWidget* parent, CDatabase* database, int module)
    : CChildTreeMain(2, parent, database), m_module(module) {}

CChildMainMagazzino::~CChildMainMagazzino() = default;

// Returns true in every case, also when no layout was built.
bool CChildMainMagazzino::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    switch (m_module) {
    case 0:
        // The order is the rank: an installation that runs both 6 and 27 gets kLayout6, since {6}
        // stands first. Unlike the article tree, this calls Build and not BuildGathering, so
        // leaves of lower-ranked layouts are not added. Layout 22 alone passes false as a third
        // argument.
        Build(*this,
              {Layout({4}, kLayout4), Layout({19}, kLayout19), Layout({6}, kLayout6), Layout({30}, kLayout30),
               Layout({5}, kLayout5), Layout({27}, kLayout27), Layout({24}, kLayout24),
               Layout({31}, kLayout31), Layout({22}, kLayout22, false), Layout({29}, kLayout29)});
        break;
    // A module given: its layout, when it runs.
    case 4:
        // One candidate, so no other layout can step in if module 4 does not run. The same holds
        // for the cases below.
        Build(*this, {Layout({4}, kLayout4)});
        break;
    case 19:
        Build(*this, {Layout({19}, kLayout19)});
        break;
    case 6:
        Build(*this, {Layout({6}, kLayout6)});
        break;
    case 30:
        Build(*this, {Layout({30}, kLayout30)});
        break;
    case 5:
        Build(*this, {Layout({5}, kLayout5)});
        break;
    case 27:
        Build(*this, {Layout({27}, kLayout27)});
        break;
    case 24:
        Build(*this, {Layout({24}, kLayout24)});
        break;
    case 31:
        Build(*this, {Layout({31}, kLayout31)});
        break;
    case 22:
        // Has to pass the same false as the entry for 22 in the list above, or the layout would be
        // treated differently depending on how the page was opened.
        Build(*this, {Layout({22}, kLayout22, false)});
        break;
    case 29:
        Build(*this, {Layout({29}, kLayout29)});
        break;
    // A code without a layout adds no rows, and the tree stays as the base class's load left it. A
    // new layout therefore needs both an entry in the list for 0 and a case of its own.
    default:
        break;
    }
    return true;
}
