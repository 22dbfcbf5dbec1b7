// velquor-synth: makes the game's sound effects and music loops as WAV files.
//
//   velquor-synth OUT_DIR NAME...
//
// Every clip is built from a few oscillators, noise and envelopes, from a fixed seed, so the
// files are the same on every build. A name without a recipe gets a short chirp.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979323846;

// One channel of samples that starts silent. Generators add to it, so sounds overlap by being
// called on the same clip, and the sum may leave the range -1 to 1 until WriteWav clamps it.
struct Clip {
    std::vector<float> s;
    explicit Clip(double seconds) : s(static_cast<size_t>(seconds * rate), 0.0f) {}
    double seconds() const { return static_cast<double>(s.size()) / rate; }
};

uint32_t seed = 12345;
float Noise() {
    // Unsigned arithmetic wraps, which this generator relies on. Dropping the weak low 8 bits
    // leaves 0 to 16777215, which the division and subtraction map to -1 up to just below 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
}

// The waves take a phase in cycles, not radians, and it must not be negative. A phase of 2.75 is
// three quarters through a cycle, so Square gives -1, Saw 0.5 and Tri 0.
double Square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }
double Saw(double phase) { return 2.0 * std::fmod(phase, 1.0) - 1.0; }
double Tri(double phase) { return 4.0 * std::abs(std::fmod(phase, 1.0) - 0.5) - 1.0; }

// A tone from `start` for `length` seconds whose pitch slides from f0 to f1, with a quick attack
// and an exponential decay.
void Tone(Clip& c, double start, double length, double f0, double f1, double amp,
          const std::function<double(double)>& wave, double decay = 4.0) {
    double phase = 0;
    const size_t from = static_cast<size_t>(start * rate);
    const size_t n = static_cast<size_t>(length * rate);
    // The second test cuts off a tone that runs past the end of the clip.
    for (size_t i = 0; i < n && from + i < c.s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = f0 + (f1 - f0) * (t / length);
        // Adding up the phase sample by sample keeps the wave continuous while the pitch slides; f
        // * t would overshoot the wanted pitch.
        phase += f / rate;
        // The 5 ms ramp avoids a click at the start. Decay is relative to `length`: with 4, a tone
        // of any length fades to about 2% at its end.
        const double env = std::min(1.0, t / 0.005) * std::exp(-decay * t / length);
        c.s[from + i] += static_cast<float>(amp * env * wave(phase));
    }
}

void NoiseBurst(Clip& c, double start, double length, double amp, double decay, double smooth) {
    const size_t from = static_cast<size_t>(start * rate);
    const size_t n = static_cast<size_t>(length * rate);
    float low = 0;
    for (size_t i = 0; i < n && from + i < c.s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A one-pole low-pass filter: `smooth` is the share of the gap to the new noise value
        // closed per sample. 1 keeps the raw noise, while 0.05 leaves a dull rumble.
        low += static_cast<float>(smooth) * (Noise() - low);
        c.s[from + i] += static_cast<float>(amp * std::exp(-decay * t / length) * low);
    }
}

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -24 gives 110.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A music loop: a chord progression with bass, arpeggio and a soft beat; `bars` of 4 beats.
Clip Music(double bpm, const std::vector<std::vector<int>>& chords, bool driving) {
    const double beat = 60.0 / bpm;
    const int bars = static_cast<int>(chords.size());
    // The clip lasts exactly its beats so that it can repeat in time: 4 chords at 100 bpm make 16
    // beats of 0.6 s, or 9.6 s.
    Clip c(bars * 4 * beat);
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar)];
        for (int b = 0; b < 4; ++b) {
            const double t = (bar * 4 + b) * beat;
            // The first number of a chord is its bass note, played two octaves down, so no chord
            // may be empty.
            Tone(c, t, beat * 0.95, Note(chord[0] - 24), Note(chord[0] - 24), 0.22, Tri, 2.0);
            if (driving) NoiseBurst(c, t, 0.12, b % 2 ? 0.25 : 0.12, 6.0, b % 2 ? 0.9 : 0.2);
            Tone(
                c, t, 0.15, 110, 45, 0.35, [](double p) { return std::sin(2 * pi * p); }, 5.0);
            for (int k = 0; k < 4; ++k) {
                // The fourth step wraps round a three-note chord and goes up an octave: {0, 4, 7}
                // plays 0, 4, 7, 12.
                const int note = chord[static_cast<size_t>(k % chord.size())] + (k == 3 ? 12 : 0);
                Tone(c, t + k * beat / 4, beat / 4, Note(note), Note(note), driving ? 0.09 : 0.07,
                     driving ? Saw : Square, 3.0);
            }
        }
    }
    return c;
}

// Names match exactly, including case, so a misspelt one still yields a clip, the chirp at the
// end, and no error.
Clip Make(const std::string& name) {
    auto sine = [](double p) { return std::sin(2 * pi * p); };
    if (name == "menuBG") return Music(100, {{0, 4, 7}, {-4, 0, 3}, {-7, -3, 0}, {-5, -1, 2}}, false);
    if (name == "gameBG") return Music(132, {{-3, 0, 4}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}, true);
    if (name == "buttonPress") {
        Clip c(0.09);
        Tone(c, 0, 0.09, 1200, 800, 0.5, sine, 6);
        return c;
    }
    if (name == "Back_From_Menu") {
        Clip c(0.14);
        Tone(c, 0, 0.14, 700, 350, 0.45, Tri, 4);
        return c;
    }
    if (name == "Menu_Enter") {
        Clip c(0.18);
        Tone(c, 0, 0.18, 500, 1000, 0.45, Tri, 3);
        return c;
    }
    if (name == "Menu_Option") {
        Clip c(0.12);
        Tone(c, 0, 0.06, 880, 880, 0.4, Square, 2);
        Tone(c, 0.06, 0.06, 1320, 1320, 0.4, Square, 2);
        return c;
    }
    if (name == "levelComplete") {
        Clip c(1.4);
        const int melody[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i)
            Tone(c, i * 0.15, i == 3 ? 0.8 : 0.2, Note(melody[i] + 3), Note(melody[i] + 3), 0.35, Square, 3);
        return c;
    }
    if (name == "levelFail") {
        Clip c(1.2);
        // Less the 5 below, these are 2, 1, 0 and -5 semitones from A4: three falling steps, then
        // a drop to about 330 Hz.
        const int melody[] = {7, 6, 5, 0};
        for (int i = 0; i < 4; ++i)
            Tone(c, i * 0.22, i == 3 ? 0.6 : 0.22, Note(melody[i] - 5), Note(melody[i] - 5), 0.35, Tri, 2);
        return c;
    }
    if (name == "countdownTimer3" || name == "countdownTimer2" || name == "countdownTimer1") {
        Clip c(0.3);
        Tone(c, 0, 0.3, 660, 660, 0.45, Square, 5);
        return c;
    }
    if (name == "countdownTimerEnd") {
        Clip c(0.6);
        Tone(c, 0, 0.6, 1320, 1320, 0.45, Square, 3);
        return c;
    }
    if (name == "countdownBg") {
        Clip c(0.5);
        NoiseBurst(c, 0, 0.5, 0.3, 5, 0.05);
        Tone(c, 0, 0.5, 80, 60, 0.4, sine, 3);
        return c;
    }
    if (name == "CheckPoint") {
        Clip c(0.5);
        Tone(c, 0, 0.12, 988, 988, 0.35, Square, 1);
        Tone(c, 0.1, 0.4, 1319, 1319, 0.35, Square, 3);
        return c;
    }
    if (name == "Impact") {
        Clip c(0.4);
        NoiseBurst(c, 0, 0.4, 0.8, 6, 0.15);
        Tone(c, 0, 0.3, 90, 40, 0.6, sine, 4);
        return c;
    }
    if (name == "CarCrash") {
        Clip c(0.8);
        NoiseBurst(c, 0, 0.8, 0.9, 5, 0.6);
        NoiseBurst(c, 0.05, 0.6, 0.5, 4, 0.1);
        return c;
    }
    if (name == "Start_Race_Sound") {
        Clip c(0.9);
        Tone(c, 0, 0.9, 120, 600, 0.35, Saw, 1.5);
        NoiseBurst(c, 0, 0.9, 0.2, 2, 0.3);
        return c;
    }
    if (name == "coinEffect") {
        Clip c(1.0);
        for (int i = 0; i < 6; ++i)
            Tone(c, i * 0.1, 0.25, Note(15 + (i % 3) * 4), Note(15 + (i % 3) * 4), 0.25, Square, 3);
        return c;
    }
    if (name == "singleCoinsSound") {
        Clip c(0.12);
        Tone(c, 0, 0.05, 1976, 1976, 0.3, Square, 1);
        Tone(c, 0.04, 0.08, 2637, 2637, 0.3, Square, 3);
        return c;
    }
    // Matches by prefix, and the last character must be a digit. "startAnimation3" gives k = 3: a
    // smoothing of 0.14 and a slide from 270 to 480 Hz.
    if (name.rfind("startAnimation", 0) == 0) {
        // A whoosh per camera move, each a little higher.
        const double k = name.back() - '0';
        Clip c(0.7);
        NoiseBurst(c, 0, 0.7, 0.5, 3, 0.05 + 0.03 * k);
        Tone(c, 0, 0.7, 150 + 40 * k, 300 + 60 * k, 0.15, sine, 3);
        return c;
    }
    Clip c(0.3);
    Tone(c, 0, 0.3, 600, 1400, 0.4, sine, 3);
    return c;
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const Clip& c) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t bytes = static_cast<uint32_t>(c.s.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    Put32(out, 36 + bytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float v : c.s) {
        // Mixed tones can exceed 1, and converting an out-of-range float to int16_t is undefined.
        // After clamping, the peak is 32000, inside the limit of 32767.
        const float clipped = std::max(-1.0f, std::min(1.0f, v));
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(clipped * 32000.0f)));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velquor-synth OUT_DIR NAME...\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        // Restarting the noise for each clip keeps it independent of how much noise earlier clips
        // drew. It does depend on the position in the argument list, so reordering the names
        // changes the noisy clips.
        seed = 12345u + static_cast<uint32_t>(i);
        // Opening the file does not create folders, so OUT_DIR must already exist. The first
        // failure ends the run, leaving earlier clips in place.
        const std::string path = dir + "/" + argv[i] + ".wav";
        if (!WriteWav(path, Make(argv[i]))) {
            std::fprintf(stderr, "velquor-synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
