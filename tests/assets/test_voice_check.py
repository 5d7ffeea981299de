"""Tests of the voice check's scoring: how said and heard texts become words, and how many word
errors lie between them."""
import unittest

import voice_check


class Scoring(unittest.TestCase):
    def test_texts_become_comparable_words(self):
        cases = {
            "Aah! It's freezing! Please break it fast!": ["ah", "it's", "freezing", "please", "break", "it", "fast"],
            "Aaah!": ["ah"],
            "Be careful!": ["be", "careful"],
            "i'm so dirty": ["i'm", "so", "dirty"],
            "  ": [],
        }
        for text, words in cases.items():
            self.assertEqual(voice_check.words(text), words, text)

    def test_word_errors_count_substitutions_deletions_and_insertions(self):
        cases = [
            ("shower please", "shower please", 0),
            ("shower please", "charlene", 2),            # one substituted, one dropped
            ("rub it", "around it", 1),
            ("aah", "ah ok", 1),                        # one inserted
            ("i am stuck here", "i'm stuck here", 2),
            ("thank you", "", 2),
            ("", "hello", 1),
        ]
        for said, heard, errors in cases:
            self.assertEqual(voice_check.word_errors(voice_check.words(said), voice_check.words(heard)), errors,
                             (said, heard))

    def test_a_line_is_fully_misheard_when_none_of_its_words_is_heard(self):
        self.assertTrue(voice_check.fully_misheard("Shower please", "charlene"))
        self.assertTrue(voice_check.fully_misheard("Rub it", ""))
        self.assertFalse(voice_check.fully_misheard("Rub it", "around it"))
        self.assertFalse(voice_check.fully_misheard("Aaah!", "ah ok"))

    def test_every_voice_line_of_the_manifest_is_checked(self):
        lines = dict(voice_check.voice_lines(voice_check.os.path.join(voice_check.SOURCE, "manifest.txt")))
        self.assertEqual(len(lines), 13)
        self.assertEqual(lines["1Excellent.m4a"], "Excellent!")
        self.assertEqual(lines["Shower Please.m4a"], "Shower please")


if __name__ == "__main__":
    unittest.main()
