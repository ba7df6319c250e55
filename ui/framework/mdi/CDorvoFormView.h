#pragma once
// The base of the framework's MDI form views (search views, partner card, explorer trees,
// start view). At the initial update, after the form view's own, it runs
//   OnEventPreInitForm (by default: OnSetResizableLayout, then the database of the view's
//   CDorvoDocument becomes the view's), OnEventInitForm, and OnEventLoad while the load flag
//   is set (the default; Init sets it again).
#include "framework/mdi/CDorvoFormViewBase.h"
#include <QFont>

class CDorvoDocument;

class CDorvoFormView : public CDorvoFormViewBase {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoFormView)
public:
    ~CDorvoFormView() override;

    virtual void Init();
    virtual void OnSetResizableLayout() {}
    virtual void OnEventPreInitForm();
    virtual void OnEventInitForm() {}
    virtual void OnEventLoad() {}

    void OnInitialUpdate() override;

    // Whether OnEventLoad runs at the initial update.
    bool GetLoadOnInitialUpdate() const { return m_bLoad; }
    void SetLoadOnInitialUpdate(bool load) { m_bLoad = load; }
    // The bold title font ("Verdana", 18 pixels, black weight) for derived views' titles.
    const QFont& GetBigFont() const { return m_fontBig; }

protected:
    CDorvoFormView();
    explicit CDorvoFormView(UINT nIDTemplate);

    // The view's document when it is a CDorvoDocument; null otherwise.
    CDorvoDocument* GetDocument() const;
    void CreateBigFont();
    void ActivateTooltip();

    QFont m_fontBig;
    bool m_bLoad;
};
