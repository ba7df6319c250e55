/*
 * Describes the article command tree as constant row tables and builds it when the window loads.
 * The rows of a folder stand between its Folder and its End, and Include splices in a table that
 * several layouts share, so a fragment has to be defined above the tables that use it. OnEventLoad
 * runs the base class's load first, then hands five tables, arranged as six layouts with their
 * module codes, to BuildGathering, together with a function that captions the folders of further
 * modules.
 */
#include "CChildMainArticolo.h"

#include "CCommandTreeBuilder.h"

// Pairs with DECLARE_DYNAMIC in the header; the second argument has to stay the direct base class
// if the inheritance ever changes.
IMPLEMENT_DYNAMIC(CChildMainArticolo, CChildTreeMain)

using namespace CommandTree;

namespace {

// Leaves that several layouts hold alike.
constexpr SRow kArticoli[] = {
    Leaf("Gestione articoli", 6, 14, 59, kInfoM),
};
// Spliced into all five layouts below, so an edit here shows in each of them. The numbers 68, 92
// and 96 come back in kTabelleInizio under shorter labels; a change of target belongs in both.
constexpr SRow kClassificazione[] = {
    Leaf("Gestione categorie articolo", 6, 14, 68),
    Leaf("Gestione famiglie articolo", 6, 14, 92),
    Leaf("Gestione gruppi articolo", 6, 14, 96),
};
// Kept apart from kTabelle because kModa puts "Linea" between "Gruppo" and "Listini" and so can
// share just these four rows.
constexpr SRow kTabelleInizio[] = {
    Leaf("Articolo", 6, 14, 59),
    Leaf("Categoria", 6, 14, 68),
    Leaf("Famiglia", 6, 14, 92),
    Leaf("Gruppo", 6, 14, 96),
};
// A complete folder with its own Folder and End, unlike the fragments above, so it may be included
// only where the folder before it is already closed. kPrimo and kRistorazione end with it.
constexpr SRow kTabelle[] = {
    Folder("TABELLE"),
    Include(kTabelleInizio),
    Leaf("Listini", 6, 14, 101),
    Leaf("Promozione", 6, 14, 112),
    Leaf("Unità di misura", 6, 14, 142),
    Spacer(),
    End(),
};

// Warehouse, fruit and vegetables, tobacconist, newsagent: the fiscal-printer folder only when a
// workstation has a printer.
constexpr SRow kPrimo[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Include(kArticoli),
    Leaf("Modifica rapida articoli", 6, 14, 105),
    Leaf("Gestione listini articolo", 6, 14, 101),
    Leaf("Gestione promozioni articolo", 6, 14, 112),
    Leaf("Gestione emissioni buoni per vendita al banco", 6, 14, 88, 20),
    Leaf("Gestione reparti articolo", 6, 14, 117),
    Include(kClassificazione),
    Leaf("Gestione lotti", 6, 14, 102),
    Leaf("Gestione etichette lotti", 8, 14, 91, kInfoL),
    Leaf("Gestione fasce sconto", 6, 14, 121),
    Leaf("Gestione etichette articolo", 8, 14, 90, 4),
    Spacer(),
    End(),
    Rows(kPostazioniConStampante, 0, "PROGRAMMAZIONE MISURATORI FISCALI", kBold | kExpanded),
    Include(kTabelle),
};

// Restaurant warehouse: the fiscal-printer folder always.
constexpr SRow kRistorazione[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Include(kArticoli),
    Leaf("Modifica rapida articoli", 6, 14, 105),
    Leaf("Gestione listini articolo", 6, 14, 101),
    Leaf("Gestione varianti articolo", 6, 14, 143),
    Leaf("Gestione promozioni articolo per vendita al banco", 6, 14, 112),
    Leaf("Gestione emissioni buoni per vendita al banco", 6, 14, 88, 20),
    Leaf("Gestione reparti articolo", 6, 14, 117),
    Include(kClassificazione),
    Leaf("Gestione etichette articolo", 8, 14, 90, 4),
    Spacer(),
    End(),
    Folder("PROGRAMMAZIONE MISURATORI FISCALI", kBold | kExpanded),
    Rows(kPostazioniConStampante),
    Spacer(),
    End(),
    Include(kTabelle),
};

// Fashion warehouse.
constexpr SRow kModa[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Include(kArticoli),
    Leaf("Modifica rapida articoli", 6, 14, 106),
    Leaf("Gestione listini articolo", 6, 14, 101),
    Leaf("Gestione promozioni articolo", 6, 14, 112),
    Leaf("Gestione emissioni buoni per vendita al banco", 6, 14, 88, 21),
    Include(kClassificazione),
    Leaf("Gestione linea articolo", 6, 14, 100, 19),
    Leaf("Gestione scala taglie articolo", 6, 14, 119, 19),
    Leaf("Gestione stagioni", 6, 14, 125, 19),
    Leaf("Gestione tessuti", 6, 14, 133, 19),
    Leaf("Gestione lotti", 6, 14, 102),
    Leaf("Gestione etichette lotti", 8, 14, 91, 19),
    Leaf("Gestione etichette articolo", 8, 14, 90, 19),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Include(kTabelleInizio),
    Leaf("Linea", 6, 14, 100, 19),
    Leaf("Listini", 6, 14, 101),
    Leaf("Promozione", 6, 14, 112),
    Leaf("Scala taglie", 6, 14, 119, 19),
    Leaf("Stagione", 6, 14, 125, 19),
    Leaf("Taglia", 6, 14, 132, 19),
    Leaf("Tessuto", 6, 14, 133, 19),
    Leaf("Unità di misura", 6, 14, 142),
    Spacer(),
    End(),
};

// Agency.
constexpr SRow kAgenzia[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Include(kArticoli),
    Leaf("Modifica rapida articoli", 6, 14, 105),
    Leaf("Gestione reparti articolo", 6, 14, 117),
    Include(kClassificazione),
    Leaf("Gestione lotti", 6, 14, 102),
    Leaf("Gestione etichette lotti", 8, 14, 91, kInfoL),
    Leaf("Gestione fasce sconto", 6, 14, 121),
    Leaf("Gestione promozioni articolo", 6, 14, 112),
    Spacer(),
    End(),
};

// Invoicing and agent.
constexpr SRow kFatturazione[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Include(kArticoli),
    Leaf("Gestione reparti articolo", 6, 14, 117),
    Include(kClassificazione),
    Spacer(),
    End(),
};

} // namespace

CChildMainArticolo::CChildMainArticolo(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainArticolo::~CChildMainArticolo() = default;

// The result is true whatever the base class's load returns.
bool CChildMainArticolo::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    // The leaves of a further module's layout that the first lacks go in a folder of that module.
    const auto caption = [](int code) {
        // Maps a module code to the caption of its folder. It captures nothing and depends on the
        // code alone.
        switch (code) {
        case 29:
            return QStringLiteral("RISTORAZIONE");
        case 19:
            return QStringLiteral("MAGAZZINO MODA");
        case 6:
            return QStringLiteral("FATTURAZIONE");
        case 30:
            return QStringLiteral("AGENZIA");
        case 5:
            return QStringLiteral("AGENTE");
        case 27:
            return QStringLiteral("ORTOFRUTTA");
        case 24:
            return QStringLiteral("TABACCHI");
        case 31:
            return QStringLiteral("EDICOLA");
        // Of the codes listed in the layouts below, 4 is the one without a case and lands here. A
        // code added to a layout without a case of its own would be captioned as the plain
        // warehouse too.
        default:
            return QStringLiteral("MAGAZZINO");
        }
    };
    // The order ranks the layouts: with modules 4 and 19 running, kPrimo forms the tree, and
    // leaves found just in kModa, such as "Gestione tessuti", follow under "MAGAZZINO MODA". Codes
    // 4, 27, 24 and 31 share one layout. kFatturazione is entered twice, so that 6 ranks before 30
    // and 5 after it.
    BuildGathering(*this,
                   {Layout({4, 27, 24, 31}, kPrimo), Layout({29}, kRistorazione), Layout({19}, kModa),
                    Layout({6}, kFatturazione), Layout({30}, kAgenzia), Layout({5}, kFatturazione)},
                   caption);
    return true;
}
