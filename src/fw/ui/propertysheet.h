#pragma once

#include "fw/ui/propertypage.h"

#include <QDialog>

#include <memory>
#include <vector>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace fw {

// A tabbed dialog of PropertyPages with OK and Cancel (ids 1 and 2). Changing the tab asks
// the page being left (OnKillActive); a page that refuses stays in front. OK asks the
// active page the same, then exchanges every page that has been shown (one that fails is
// brought to the front and the sheet stays open), then tells each shown page OnOK. Pages
// never shown are not touched, so they keep the members they were given.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    // startPage: the page in front when the sheet first shows.
    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    ~PropertySheet() override;

    // Adds a page at the end; the sheet owns it. Returns the page.
    PropertyPage* addPage(std::unique_ptr<PropertyPage> page);
    template <class P> P* AddPage(std::unique_ptr<P> page) {
        P* raw = page.get();
        addPage(std::unique_ptr<PropertyPage>(std::move(page)));
        return raw;
    }

    int pageCount() const { return int(m_pages.size()); }
    PropertyPage* page(int index) const;
    int activeIndex() const { return m_active; }
    PropertyPage* activePage() const { return page(m_active); }
    // Brings page index to the front as a tab click would. False when the page being left
    // refused or index is not a page.
    bool setActivePage(int index);
    // The caption's "?" button (What's This).
    void setContextHelp(bool on);
    // Activates the start page once; the first show does it on its own.
    void ensureInitialized();

    QTabWidget* tabWidget() const { return m_tabs; }
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tabChanged(int index);
    void showTab(int index);
    // The keyboard to the first field of the page in front.
    void focusFirstField();
    void putInFront(int index);

    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
    std::vector<PropertyPage*> m_pages; // owned through the tab widget
    int m_start;
    int m_active = -1;
};

} // namespace fw
