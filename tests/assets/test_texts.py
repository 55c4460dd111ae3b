"""The text table the game reads at start: every key it looks up has a text."""

import os
import plistlib
import re
import unicodedata
import unittest
from unittest import mock

from tests.assets import REPO_ROOT
import gen_texts
from lib.errors import ResourceError
from lib.plist import plist_bytes

TABLE = os.path.join(REPO_ROOT, "res", "cross", "strings_vn.plist")
HEADER = os.path.join(REPO_ROOT, "src", "texts", "ConstString.h")


def declared_keys():
    """ConstString's members as (name, key) pairs, in the order it declares them."""
    with open(HEADER, encoding="utf-8") as f:
        return re.findall(r'const std::string (\w+)\{"([^"]*)"\};', f.read())


class TextTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(TABLE, "rb") as f:
            head = f.read(6)
            f.seek(0)
            cls.table = plistlib.load(f)
        cls.head = head
        cls.keys = gen_texts.game_keys()

    def test_key_list_is_the_games_table(self):
        # The list the generator writes from, the code's table and the file the game reads hold
        # one set of keys: a key added to one and not the others fails here, not on screen.
        declared = declared_keys()
        self.assertGreater(len(declared), 0, "ConstString.h declares no texts")
        misnamed = [(name, key) for name, key in declared if name != key]
        self.assertEqual(misnamed, [], "a member holds another member's key")
        self.assertEqual(len(set(self.keys)), len(self.keys), "a key listed twice")
        self.assertEqual(self.keys, [key for _, key in declared], "keys.txt against ConstString.h, in order")
        self.assertEqual(set(self.table), set(self.keys), "strings_vn.plist against keys.txt")

    def test_every_key_has_a_text(self):
        self.assertEqual(self.head, b"<?xml ", "the loader reads XML property lists only")
        missing = [k for k in self.keys if k not in self.table]
        self.assertEqual(missing, [])
        for key in self.keys:
            value = self.table[key]
            self.assertIsInstance(value, str, key)
            self.assertTrue(value.strip(), f"{key} is empty")
            self.assertEqual(unicodedata.normalize("NFC", value), value, f"{key} is not precomposed")

    def test_texts_are_vietnamese(self):
        # A table left in English would still pass the key check.
        marked = [k for k in self.keys if any(ord(c) > 127 for c in self.table[k])]
        self.assertGreater(len(marked), 0.8 * len(self.keys))
        self.assertIn("Đăng", self.table["LogOut"] + self.table["RegisterSuccess"])

    def test_narrow_labels_stay_short(self):
        # Tabs, column titles and dialog buttons sit in fixed boxes at size 30.
        narrow = ["Yes", "No", "CloseDialog", "Confirm", "CRSceneTable", "CRSceneTableFee",
                  "CRSceneNumberPlayer", "CRSceneAll", "PaymentCode", "RatePayment",
                  "ExchangeGift", "AdminMessage", "UserMessage", "Denomination", "Diamon",
                  "TypeCard", "Time", "Account", "LogOut", "Version"]
        for key in narrow:
            self.assertLessEqual(len(self.table[key]), 12, key)

    def test_committed_file_is_what_the_generator_writes(self):
        with open(TABLE, "rb") as f:
            self.assertEqual(f.read(), plist_bytes(gen_texts.table()))

    def test_generator_names_the_keys_it_cannot_fill(self):
        texts = dict(gen_texts.TEXTS)
        del texts["OutStanding"]
        texts["NetworkError"] = "  "
        with mock.patch.object(gen_texts, "TEXTS", texts):
            with self.assertRaises(ResourceError) as caught:
                gen_texts.table()
        self.assertIn("strings_vn.plist", caught.exception.name)
        self.assertIn("OutStanding", caught.exception.reason)
        self.assertIn("NetworkError", caught.exception.reason)


if __name__ == "__main__":
    unittest.main()
