#pragma once

#include "fw/ui/resourcedialog.h"

#include <QString>

// The modeless find dialog of a section window: the text to find, the direction (Down at
// first) and Find Next, which stays disabled while there is no text. It raises findNext for
// each Find Next and closed once when it goes (Cancel, Escape, the close box); it deletes
// itself when it closes.
class CFindDialog : public fw::ResourceDialog {
    Q_OBJECT
public:
    explicit CFindDialog(QWidget* parent);

    QString findText() const;
    bool searchDown() const;
    void setFindText(const QString& text);
    void setSearchDown(bool down);
    // Shows the dialog raised and active, the keys going to its text field.
    void ShowActive();

signals:
    void findNext(const QString& text, bool down);
    void closed();

protected:
    void OnOK() override;
    void OnCancel() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closedSent = false;
};
