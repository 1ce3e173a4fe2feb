// The spelling component on the system's en_US dictionary: checking 1,000 question texts
// that hold no misspelled word (with format codes and a picture reference among them, and a
// prompt that would cancel if it were ever asked), against Hunspell asked the same words in
// a plain loop; and the Essay view's Check Spelling of a 1,000-question section with their
// answers, page by page and through the answer window, against the same plain loop over its
// words. The "ratio" counter is the checked time over the plain loop's (1.0 = no cost of its
// own). Run by hand: QT_QPA_PLATFORM=offscreen ./build/bench/spell_bench
#include "editors/essayview.h"
#include "editors/sectionspelling.h"
#include "model/essaydoc.h"
#include "spell/dictionarylocator.h"
#include "spell/hunspelldictionary.h"
#include "spell/spellprompt.h"
#include "spell/spellwords.h"
#include "spell/vspell.h"
#include "fw/core/recordingmessagesink.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

QStringList Texts() {
    QStringList texts;
    for (int i = 0; i < 1000; ++i) {
        QString text = QStringLiteral("Explain why the {!b!}sky{!e!} looks blue at noon and red "
                                      "at dusk, and name the scientist who first described it.");
        if (i % 10 == 0)
            text.prepend(QStringLiteral("{~C:\\PICTURES\\SKYLINE.BMP:;100~}"));
        texts << text;
    }
    return texts;
}

class NeverAsked : public SpellPrompt {
public:
    SpellReply Ask(const SpellQuery&) override { return {SpellAction::Cancel, {}}; }
};

std::shared_ptr<HunspellDictionary> OpenSystemDictionary() {
    const auto paths = DictionaryLocator::Find();
    if (!paths)
        return nullptr;
    auto opened = HunspellDictionary::Open(paths->aff, paths->dic);
    return opened ? std::shared_ptr<HunspellDictionary>(std::move(opened).value()) : nullptr;
}

void BM_CheckThousandQuestions(benchmark::State& state) {
    const std::shared_ptr<HunspellDictionary> dictionary = OpenSystemDictionary();
    if (!dictionary) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const QStringList texts = Texts();
    NeverAsked prompt;
    CVSpell spell;
    spell.SetPrompt(&prompt);
    spell.SetDictionary(dictionary);

    // The plain loop: every word the component checks, straight to Hunspell.
    QStringList words;
    for (const QString& text : texts)
        for (const SpellWord& w : SpellWords::Split(text))
            words << text.mid(w.position, w.length);
    int right = 0;
    double component = 0;
    double plain = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const QString& text : texts) {
            spell.SetChangeCount(0);
            spell.SetText(text);
        }
        auto t1 = std::chrono::steady_clock::now();
        component += std::chrono::duration<double>(t1 - t0).count();
        state.PauseTiming();
        right = 0;
        t0 = std::chrono::steady_clock::now();
        for (const QString& word : words)
            right += dictionary->Check(word) ? 1 : 0;
        t1 = std::chrono::steady_clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        state.ResumeTiming();
    }
    if (right != words.size())
        state.SkipWithError("the texts hold a misspelled word");
    state.counters["words"] = double(words.size());
    state.counters["ratio"] = component / plain;
}
BENCHMARK(BM_CheckThousandQuestions)->Unit(benchmark::kMillisecond);

// Hunspell asked every word of texts in a plain loop: the seconds it took, and how many
// words it knew.
double PlainLoop(HunspellDictionary& dictionary, const QStringList& texts, int& right, int& words) {
    QStringList all;
    for (const QString& text : texts)
        for (const SpellWord& w : SpellWords::Split(text))
            all << text.mid(w.position, w.length);
    right = 0;
    words = int(all.size());
    const auto t0 = std::chrono::steady_clock::now();
    for (const QString& word : all)
        right += dictionary.Check(word) ? 1 : 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_CheckEssaySectionThroughTheView(benchmark::State& state) {
    const std::shared_ptr<HunspellDictionary> dictionary = OpenSystemDictionary();
    if (!dictionary) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const QStringList texts = Texts();
    QStringList answers;
    CEssayDoc doc(QStringLiteral("/nonexistent/BIG.001"));
    for (const QString& text : texts) {
        answers << QStringLiteral("The air scatters the short blue waves of sunlight most.");
        doc.AddQuestion(text, answers.back());
    }
    doc.SetTitle(QStringLiteral("BIG.001"));
    fw::RecordingMessageSink sink; // the completion message
    fw::ScopedMessageSink scopedSink(sink);
    NeverAsked prompt;
    CEssayView view;
    view.SetDocument(&doc);
    view.OnInitialUpdate();
    view.spelling().spell().SetPrompt(&prompt);
    view.spelling().spell().SetDictionary(dictionary);

    int right = 0;
    int words = 0;
    double checked = 0;
    double plain = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        view.OnCheckSpelling();
        checked += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        plain += PlainLoop(*dictionary, texts + answers, right, words);
        state.ResumeTiming();
    }
    if (right != words || doc.IsModified())
        state.SkipWithError("the section holds a misspelled word");
    state.counters["words"] = double(words);
    state.counters["ratio"] = checked / plain;
}
BENCHMARK(BM_CheckEssaySectionThroughTheView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
