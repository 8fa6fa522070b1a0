#pragma once

class MainWindowControls;

// The simulation's start controls of the main window (the button ComSta,
// the menu entry meuSta and the toolbar key "sta"). The board's own
// operations set them by the main board's rules; the analysis windows put
// back what those rules changed and apply their own.
class MainStartControls
{
public:
    explicit MainStartControls(MainWindowControls &window);

    // Remembers the three enabled states.
    void capture();
    void restore() const;
    // The hub's start rule: the button and the menu entry together.
    void setButtonAndMenu(bool enabled) const;

private:
    MainWindowControls &m_window;
    bool m_button = false;
    bool m_menu = false;
    bool m_key = false;
};
