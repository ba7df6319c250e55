#pragma once
// A push button whose face is its colour. A click opens the colour dialog: a confirmed
// colour becomes the button's and the click goes on to its listeners as usual; a cancelled
// dialog changes nothing and nobody hears the click.
#include "controls/ListViewTypes.h"
#include <QPushButton>

class CColorSelect : public QPushButton {
    Q_OBJECT

public:
    explicit CColorSelect(QWidget* parent = nullptr);
    ~CColorSelect() override;

    // Stores the colour and repaints the button.
    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_color; }

protected:
    // Runs the colour dialog before the click is reported.
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void EndSilence();

    COLORREF m_color = 0;
    bool m_silenced = false;
};
