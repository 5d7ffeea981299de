"""Tests of the asset generator itself: file-name voices, manifest reading, determinism,
the seamless music loop, the particle property lists, recipes named by the manifest, no
words printed on pictures that are not captions."""
import base64
import filecmp
import gzip
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.environ.get("GRUBBINS_ASSETS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
sys.path.insert(0, SOURCE)

from grubbins_art import manifest, particles, registry, sounds  # noqa: E402

MANIFEST = os.path.join(SOURCE, "manifest.txt")


class SpokenText(unittest.TestCase):
    def test_file_names_become_sentences(self):
        cases = {
            "I am so Dirty.m4a": "I am so dirty",
            "Remove The Clothes Please.m4a": "Remove the clothes please",
            "1Excellent.m4a": "Excellent",
            "12Water.m4a": "Water",
            "Thank you.m4a": "Thank you",
        }
        for name, text in cases.items():
            self.assertEqual(sounds.spoken_text(name), text, name)


class ManifestReading(unittest.TestCase):
    def parse_text(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text)
        try:
            return manifest.parse(f.name)
        finally:
            os.remove(f.name)

    def test_reads_entries_patterns_and_sections(self):
        m = self.parse_text('## Things\npicture "A (1).png" 10x20 tile text="two words"\n'
                            'pattern "A (%d).png" 1\ncheck apart "A (1).png"@1,1 "A (1).png"@90,90\n'
                            'sound "Hi.m4a" voice\nruntime "Out.png"\n')
        a = m.by_name()["A (1).png"]
        self.assertEqual((a.size, a.recipe, a.args, a.section), ((10, 20), "tile", {"text": "two words"}, "Things"))
        self.assertEqual(m.patterns, {"A (%d).png": [[1]]})
        self.assertEqual(m.runtime, ["Out.png"])

    def test_refuses_what_the_generator_could_not_make(self):
        bad = ['picture "a.png" tile\n', 'picture "a.png" 1x1 t\npicture "a.png" 1x1 t\n',
               'pattern "a_%d.png" 1-2\npicture "a_1.png" 1x1 t\n', 'sound "a.m4a" voice say\n', 'thing "a" b\n']
        for text in bad:
            with self.assertRaises(manifest.ManifestError, msg=text):
                self.parse_text(text)

    def test_patterns_expand_over_every_number_list(self):
        self.assertEqual(manifest.expand_pattern("c%d_l_%d.png", [[1, 2], [11]]), ["c1_l_11.png", "c2_l_11.png"])
        self.assertEqual(manifest.parse_numbers("1,2,4-6"), [1, 2, 4, 5, 6])

    def test_every_recipe_the_manifest_names_exists(self):
        m = manifest.parse(MANIFEST)
        pictures = registry.load_all()
        for e in m.entries:
            if e.kind == "picture":
                self.assertIn(e.recipe, pictures, e.name)
            elif e.kind == "sound":
                self.assertIn(e.recipe, sounds.KINDS, e.name)
                if e.recipe == "effect":
                    self.assertIn(e.args["fx"], sounds.EFFECTS, e.name)
            elif e.kind == "particle":
                self.assertIn(e.recipe, particles.PRESETS, e.name)


class WordsInPictures(unittest.TestCase):
    """A small child cannot read: a picture prints no words but its own caption (the manifest's
    text= of a button, tab, banner or hint, and the fixed titles below); an object, a garment,
    a tool, the drawing paper or the small pictures inside a hint never do."""

    FIXED_CAPTIONS = {"splash_screen": {"BREVONA", "presents", "Grubbins"}, "title_balloon": {"Grubbins", "wash the kids!"},
                      "play_button": {"PLAY"}, "paint_button": {"PAINT"}, "no_item": {"none"}, "hitbox": {"hit"}}

    def test_no_words_but_the_captions(self):
        from grubbins_art import draw
        printed = []
        real_label = draw.label
        draw.label = lambda ctx, text, *args, **kwargs: printed.append(text)
        try:
            pictures = registry.load_all()
            checked = 0
            for e in manifest.parse(MANIFEST).entries:
                if e.kind != "picture":
                    continue
                printed.clear()
                surface, ctx = draw.canvas(*e.size)
                pictures[e.recipe](ctx, *e.size, registry.Args(e.name, e.args))
                allowed = self.FIXED_CAPTIONS.get(e.recipe, set()) | ({e.args["text"]} if "text" in e.args else set())
                self.assertLessEqual(set(printed), allowed, f"{e.name} ({e.recipe}) prints words")
                checked += 1
            self.assertGreater(checked, 600)
        finally:
            draw.label = real_label


class Determinism(unittest.TestCase):
    SAMPLE = ["char2_eyeani_L_7.png", "bar_3.png", "Hats (4).png", "Category2_Clip_Art_5.png",
              "mud_lowerto_body.png", "CHa4.png", "I am so Dirty.m4a", "Snow break.m4a", "Bubbles.mp3",
              "starsExplosion.plist", "angrybirdsregular.ttf"]

    def generate(self, out):
        cmd = [sys.executable, os.path.join(SOURCE, "generate.py"), "--out", out, "--jobs", "2"]
        for name in self.SAMPLE:
            cmd += ["--only", name]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)

    def test_two_runs_write_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            self.generate(a)
            self.generate(b)
            self.assertEqual(sorted(os.listdir(a)), sorted(self.SAMPLE))
            match, mismatch, errors = filecmp.cmpfiles(a, b, self.SAMPLE, shallow=False)
            self.assertEqual((mismatch, errors), ([], []))


class MusicLoop(unittest.TestCase):
    def test_the_loop_point_is_no_jump(self):
        left, right = sounds.render_music(bpm=240, bars=1)  # a short loop, same code path
        for channel in (left, right):
            steps = [abs(channel[i + 1] - channel[i]) for i in range(len(channel) - 1)]
            seam = abs(channel[0] - channel[-1])
            self.assertLessEqual(seam, max(steps) * 1.01)
            self.assertGreater(max(abs(v) for v in channel), 0.1)


class ParticleLists(unittest.TestCase):
    def test_every_key_is_written_and_embedded_textures_are_pngs(self):
        m = manifest.parse(MANIFEST)
        embedded = 0
        for e in (e for e in m.entries if e.kind == "particle"):
            root = ET.fromstring(particles.plist_text(particles.values_for(e)).split("\n", 2)[2])
            items = list(root.find("dict"))
            keys = [k.text for k in items[0::2]]
            self.assertEqual(keys, particles.KEYS, e.name)
            values = dict(zip(keys, items[1::2]))
            self.assertEqual(values["emitterType"].tag, "integer")
            self.assertEqual(values["angle"].tag, "real")
            data = values["textureImageData"].text or ""
            if data:
                embedded += 1
                self.assertTrue(gzip.decompress(base64.b64decode(data)).startswith(b"\x89PNG\r\n\x1a\n"))
            else:
                self.assertIn(values["textureFileName"].text, m.by_name(), e.name)
        self.assertGreaterEqual(embedded, 1)


if __name__ == "__main__":
    unittest.main()
