#include "bandrenderer.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PdfContent)
};

std::atomic<int> g_abandoned{0};

// A band still rendering when the process ends would run on while the libraries' static objects
// are destroyed under it: the process ends at once instead, with the status it was ending with.
void endWithoutWaiting(int status, void *)
{
    if (g_abandoned.load() > 0) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
}

void registerExit()
{
    static const bool registered = on_exit(endWithoutWaiting, nullptr) == 0;
    Q_UNUSED(registered);
}

// Bands left running burn a core each until they end, which may be never: past these, no more.
constexpr int kMostAbandoned = 4;

} // namespace

// What the caller and the band's thread share. The thread holds it too, so a band that is left
// behind keeps its document and its image alive until it ends.
struct PdfBandRenderer::Job
{
    // First, so that it goes last: a band left behind counts until its document is gone too.
    struct Count
    {
        bool counted = false;
        ~Count()
        {
            if (counted)
                --g_abandoned;
        }
    } count;
    PdfPage page;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    QImage image;
    QString error;
};

PdfBandRenderer::PdfBandRenderer(const PdfPage &page) : m_job(std::make_shared<Job>())
{
    if (page.IsValid())
        m_job->page = PdfPage(PdfContent::open(page.content()->data()), page.number());
}

PdfBandRenderer::~PdfBandRenderer() = default;

QImage PdfBandRenderer::render(double dpiX, double dpiY, const QRect &band,
                               const std::function<bool()> &stop)
{
    if (!m_job->page.IsValid() || band.isEmpty())
        return {};
    if (m_job->abandoned)
        return {};
    m_job->done = false;
    m_job->image = QImage();
    m_job->error.clear();
    if (g_abandoned.load() >= kMostAbandoned)
        throw PdfError(Tr::tr("The PDF page is still being drawn for jobs that were stopped; "
                              "restart the program to print it as an image."));
    const auto renderBand = [job = m_job, dpiX, dpiY, band] {
        QImage image;
        QString error;
        try {
            image = job->page.renderBand(dpiX, dpiY, band, &job->stop);
        } catch (const PdfError &e) {
            error = e.message();
        } catch (const std::bad_alloc &) {
            error = Tr::tr("Not enough memory to render the PDF page.");
        }
        const std::lock_guard<std::mutex> lock(job->mutex);
        job->image = std::move(image);
        job->error = error;
        job->done = true;
        job->finished.notify_all();
    };
    std::thread thread;
    try {
        thread = std::thread(renderBand);
    } catch (const std::system_error &) {
        // No thread to be had (a limit on processes or memory): rendered here, then.
        renderBand();
    }

    using namespace std::chrono_literals;
    std::unique_lock<std::mutex> lock(m_job->mutex);
    bool finished = true;
    while (!m_job->finished.wait_for(lock, 40ms, [this] { return m_job->done; })) {
        lock.unlock();
        const bool stopping = stop && stop();
        lock.lock();
        if (!stopping)
            continue;
        // Poppler stops at its next check, which may be never: give it a moment, then go.
        m_job->stop = true;
        finished = m_job->finished.wait_for(lock, 200ms, [this] { return m_job->done; });
        if (!finished) {
            m_job->abandoned = true;
            m_job->count.counted = true;
            registerExit();
            ++g_abandoned;
        }
        break;
    }
    lock.unlock();
    // A band that ended is joined, so its thread lets go of the document here, not after.
    if (thread.joinable()) {
        if (finished)
            thread.join();
        else
            thread.detach();
    }
    if (m_job->stop)
        return {};
    if (!m_job->error.isEmpty())
        throw PdfError(m_job->error);
    return std::move(m_job->image);
}

int PdfBandRenderer::abandoned()
{
    return g_abandoned.load();
}
