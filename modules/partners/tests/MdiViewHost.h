#pragma once
// The program's main window in the view tests: a tabbed MDI area where views open as the
// program opens them, through a document template, over the test's database.
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>
#include <vector>

class MdiViewHost {
public:
    void Show(int width, int height) {
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(width, height);
        m_main.show();
    }
    void CloseAll() {
        m_area->closeAllSubWindows();
        QApplication::processEvents();
    }
    QMdiArea* Area() const { return m_area; }

    // A view of class TView in a new document over `database` with the module code and the
    // title, after its initial update; null when no document opens.
    template <class TView> TView* Open(CDatabase* database, const QString& title, long modulo = -1) {
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(
            1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame), TView::GetThisClass()));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        CDorvoDocument* document = tmpl.OpenDocumentFile();
        if (!document)
            return nullptr;
        document->SetDatabase(database);
        document->SetModulo(modulo);
        document->SetTitle(title);
        tmpl.InitialUpdateFrame();
        QApplication::processEvents();
        return dynamic_cast<TView*>(m_area->activeSubWindow()->widget());
    }

private:
    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};
