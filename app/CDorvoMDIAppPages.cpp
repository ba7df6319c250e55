#include "CDorvoMDIApp.h"

#include "CChildMainArticolo.h"
#include "CChildMainContabilita.h"
#include "CChildMainContatti.h"
#include "CChildMainMagazzino.h"
#include "CChildMainScadenzario.h"
#include "CChildMainSocieta.h"
#include "CChildMainSoggetti.h"
#include "CChildMainVolantinaggio.h"
#include "CChildMainVuoti.h"
#include "CViewMain.h"
#include "framework/application/CDorvoShellRegistry.h"

namespace {

// A command tree on the view: made, its window created (which builds the tree); null when the
// window cannot be created.
template <class TTree> CViewMain::SPageCreator treePage() {
    return {[](CViewMain* view, CDatabase* database) -> CViewMain::CPage* {
                auto* page = new TTree(view, database);
                if (!page->Create(2, view)) {
                    delete page;
                    return nullptr;
                }
                return page;
            },
            {}};
}

// A page a module library registers under its name; none while the library is not loaded.
CViewMain::SPageCreator libraryPage(const char* name) {
    return {[name](CViewMain* view, CDatabase* database) -> CViewMain::CPage* {
                const CDorvoShellRegistry::PageCreator* creator =
                    CDorvoShellRegistry::GetPage(QString::fromLatin1(name));
                return creator ? (*creator)(view, database) : nullptr;
            },
            {}};
}

} // namespace

void CDorvoMDIApp::RegisterCommandTreePages() {
    // The agent's article panel of the warehouse library.
    CViewMain::RegisterPageCreator(CViewMain::pagePannelloArticoli, libraryPage("pannelloarticoli"));
    // The counter screens of the warehouse library.
    CViewMain::RegisterPageCreator(CViewMain::pageBancoMagazzino, libraryPage("bancomagazzino"));
    CViewMain::RegisterPageCreator(CViewMain::pageBancoModa, libraryPage("bancomoda"));
    CViewMain::RegisterPageCreator(CViewMain::pageBancoTouch, libraryPage("bancotouch"));
    // The restaurant desk also loads a table's bill, by its invokable EmettiContoTavolo.
    CViewMain::SPageCreator ristorazione = libraryPage("bancoristorazione");
    ristorazione.emettiContoTavolo = [](CViewMain::CPage* page, long room, long table, long order) {
        QMetaObject::invokeMethod(page, "EmettiContoTavolo", Qt::DirectConnection, Q_ARG(long, room),
                                  Q_ARG(long, table), Q_ARG(long, order));
    };
    CViewMain::RegisterPageCreator(CViewMain::pageBancoRistorazione, ristorazione);
    // The room plan of the restaurant library.
    CViewMain::RegisterPageCreator(CViewMain::pageSala, libraryPage("sala"));
    CViewMain::RegisterPageCreator(CViewMain::pageSocieta, treePage<CChildMainSocieta>());
    CViewMain::RegisterPageCreator(CViewMain::pageSoggetti, treePage<CChildMainSoggetti>());
    CViewMain::RegisterPageCreator(CViewMain::pageContatti, treePage<CChildMainContatti>());
    CViewMain::RegisterPageCreator(CViewMain::pageArticoli, treePage<CChildMainArticolo>());
    // The warehouse pages, one for each warehouse code running.
    CViewMain::SPageCreator magazzino = treePage<CChildMainMagazzino>();
    magazzino.createFor = [](CViewMain* view, CDatabase* database, int module) -> CViewMain::CPage* {
        auto* page = new CChildMainMagazzino(view, database, module);
        if (!page->Create(2, view)) {
            delete page;
            return nullptr;
        }
        return page;
    };
    CViewMain::RegisterPageCreator(CViewMain::pageMagazzino, magazzino);
    CViewMain::RegisterPageCreator(CViewMain::pageVuoti, treePage<CChildMainVuoti>());
    CViewMain::RegisterPageCreator(CViewMain::pageScadenzario, treePage<CChildMainScadenzario>());
    CViewMain::RegisterPageCreator(CViewMain::pageContabilita, treePage<CChildMainContabilita>());
    CViewMain::RegisterPageCreator(CViewMain::pageVolantinaggio, treePage<CChildMainVolantinaggio>());
}
