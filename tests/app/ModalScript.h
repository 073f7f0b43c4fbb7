#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Plays the user's part in modal windows, which block the test in their own event loop. Each
// step waits for a modal window with its title to come on top, then acts on it from the event
// loop, so an action may open a further modal window. A modal window that no step takes
// within a few seconds is closed and noted, so a failing test ends instead of hanging.
// Two steps in a row must not expect the same title.
class ModalScript
{
public:
    using Action = std::function<void(QWidget &window)>;

    ModalScript()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
        sinceStep_.start();
    }

    ModalScript &then(const QString &title, Action action)
    {
        steps_.push_back({ title, std::move(action) });
        return *this;
    }

    bool finished() const { return steps_.empty(); }
    // The titles of the modal windows that no step took.
    const QStringList &unexpected() const { return unexpected_; }

    // Clicks the button of that name in the window.
    static void click(QWidget &window, const char *button)
    {
        window.findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
    }

private:
    struct Step
    {
        QString title;
        Action action;
    };

    void poll()
    {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            return;
        if (!steps_.empty() && window->windowTitle() == steps_.front().title) {
            QMetaObject::invokeMethod(
                window, [window, action = std::move(steps_.front().action)] { action(*window); },
                Qt::QueuedConnection);
            steps_.pop_front();
            sinceStep_.restart();
        } else if (sinceStep_.elapsed() > 5000) {
            unexpected_ << window->windowTitle();
            window->close();
            sinceStep_.restart();
        }
    }

    std::deque<Step> steps_;
    QStringList unexpected_;
    QTimer timer_;
    QElapsedTimer sinceStep_;
};
