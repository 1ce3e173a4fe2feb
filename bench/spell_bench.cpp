// The spelling component on the system's en_US dictionary: checking 1,000 question texts
// that hold no misspelled word (with format codes and a picture reference among them, and a
// prompt that would cancel if it were ever asked), against Hunspell asked the same words in
// a plain loop. The "ratio" counter is the component's time over the plain loop's (1.0 = no
// cost of its own). Run by hand: ./build/bench/spell_bench
#include "spell/dictionarylocator.h"
#include "spell/hunspelldictionary.h"
#include "spell/spellprompt.h"
#include "spell/spellwords.h"
#include "spell/vspell.h"

#include <QCoreApplication>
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
