#pragma once
// A frame that draws a thin border around the one window it holds: a 2-pixel ring whose
// outer line is the palette's shadow colour and whose inner line is its button face. The
// held window (the frame's first child widget) fills the rest and takes the focus for it.
#include <QWidget>

class CVaziVovaroThinFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorder = 2;

    explicit CVaziVovaroThinFrame(QWidget* parent = nullptr);
    ~CVaziVovaroThinFrame() override;

    // The held window: the first child widget; null when none.
    QWidget* GetChild() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void LayOutChild();
};
