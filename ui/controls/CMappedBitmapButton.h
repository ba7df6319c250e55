#pragma once
// A push button drawn from one bitmap resource that holds four images side by side
// (normal, pressed, focused, disabled) in the standard button colours, which are shown in
// the current palette's colours: black as button text, dark grey (128) as shadow, light
// grey (192) as button face and white as highlight.
//
// Bitmap resources are read from Qt's resource tree under
// CDorvoImageHelper::ResourcePath(<id>, "RT_BITMAP").
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QImage>
#include <QPushButton>
#include <vector>

class CMappedBitmapButton : public QPushButton, public CObject {
    DECLARE_DYNCREATE(CMappedBitmapButton)

public:
    enum EImage { Normal = 0, Pressed = 1, Focused = 2, Disabled = 3 };

    explicit CMappedBitmapButton(QWidget* parent = nullptr);
    ~CMappedBitmapButton() override;

    // Loads the bitmap and cuts it into four images a quarter of its width wide. FALSE when
    // there is no such bitmap or it is narrower than four pixels.
    BOOL LoadBitmap(UINT id);
    // Makes the button the dialog item `id` of `parent` (its child, named by the id), loads
    // the bitmap and sizes the button to one image. FALSE when either step fails.
    BOOL AutoLoad(UINT id, QWidget* parent, UINT bitmapId);
    // Sizes the button to one image, leaving its position alone.
    void SizeToContent();
    // The bitmap last loaded.
    UINT GetBitmapID() const { return m_nBitmapID; }

protected:
    // Draws the image of the state at the top-left corner: pressed, else focused, else
    // disabled, else normal.
    void paintEvent(QPaintEvent* event) override;
    // A palette change loads the bitmap again, so that it takes the new colours.
    void changeEvent(QEvent* event) override;

private:
    std::vector<QImage> m_imageList;
    UINT m_nBitmapID = 0xFFFFFFFF;
};
