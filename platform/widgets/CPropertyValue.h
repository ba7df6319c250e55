#pragma once
// One row of the property grid: a named value with a description, the editor that shows
// and changes it, and what happens when the editor's value changes (Apply).
#include <QString>

class QWidget;

class CPropertyValue {
public:
    explicit CPropertyValue(const QString& name = QString());
    virtual ~CPropertyValue();
    CPropertyValue(const CPropertyValue&) = delete;
    CPropertyValue& operator=(const CPropertyValue&) = delete;

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    const QString& GetDescription() const { return m_strDescription; }
    void SetDescription(const QString& description) { m_strDescription = description; }

    // The editor of the row, showing the value; the grid owns it. The editor calls Apply
    // whenever the user changes it.
    virtual QWidget* CreateEditor(QWidget* parent) = 0;
    // Takes the editor's value.
    virtual void Apply(QWidget* editor) = 0;

private:
    QString m_strName;
    QString m_strDescription;
};
