#!/usr/bin/env python3
"""The layer check on a small planted tree (tests/fixtures/layers), with a folder grouped in
subfolders (Nest): every planted include is named by file and line, nothing else is, and the tree
passes once the planted files are gone. The tree's sources end in .cc so that the test build does
not take them for tests."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'check_layers.py')
FIXTURE = os.path.join(os.path.dirname(HERE), 'tests', 'fixtures', 'layers')

EXPECTED = [
    'Engine/PlantedGame.cc:1:',
    'Game/Low/PlantedUp.cc:3:',
    'Game/Mid/PlantedBeyond.cc:1:',
    'Game/Mid/PlantedBeyond.cc:2:',
    'Game/Mid/PlantedBeyond.cc:4:',
    'Game/Mid/PlantedBeyond.cc:5:',
    'Game/Mid/PlantedBeyond.cc:6:',
    'Game/Mid/PlantedForce.cc:4:',
    'Game/Mid/PlantedForce.cc:5:',
    'Game/Nest/Attic/PlantedStray.h:1:',
    'Game/Nest/PlantedLoose.h:1:',
    'Game/Nest/Side/PlantedRelative.h:2:',
    'Game/Nest/Side/PlantedUp.cc:2:',
    'Game/Nest/Side/PlantedUp.cc:3:',
    'Game/Nest/Side/PlantedUp.cc:4:',
    'Game/PeerA/PlantedBackToFavoured.cc:2:',
    'Game/PeerA/PlantedPeer.cc:2:',
    'Game/PeerB/PlantedRelative.h:2:',
    'Game/Stray/PlantedStray.h:1:',
    'Platform/PlantedApp.cc:1:',
]


def run(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, [line for line in result.stdout.splitlines() if line]


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        shutil.copytree(FIXTURE, self.root, dirs_exist_ok=True)

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_every_planted_include_is_named_by_file_and_line(self):
        status, lines = run(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(sorted(line.split(' ')[0] for line in lines), EXPECTED)

    def test_the_messages_say_which_rule(self):
        _, lines = run(self.root)
        text = '\n'.join(lines)
        self.assertIn('Game/Low/PlantedUp.cc:3: "Game/Top/T.h": Game/Low may not include Game/Top, which is above it', text)
        self.assertIn('Game/PeerA/PlantedPeer.cc:2: "Game/PeerB/B.h": Game/PeerA and Game/PeerB are peers', text)
        self.assertIn('Game/Stray/PlantedStray.h:1: folder Game/Stray is not in Game/LAYERS.md', text)
        self.assertIn('Game/Mid/PlantedForce.cc:4: ApplyForce: the world does not clear forces', text)
        self.assertIn('Game/Nest/Side/PlantedUp.cc:2: "Game/Nest/Roof/Roof.h": Game/Nest/Side may not include '
                      'Game/Nest/Roof, which is above it', text)
        self.assertIn('Game/Nest/Side/PlantedUp.cc:3: "Game/Nest/Floor/Floor.h": Game/Nest/Side and '
                      'Game/Nest/Floor are peers', text)
        self.assertIn('Game/Nest/PlantedLoose.h:1: Game/Nest is grouped in subfolders', text)
        self.assertIn('Game/Nest/Attic/PlantedStray.h:1: folder Game/Nest/Attic is not in Game/LAYERS.md', text)

    def test_the_tree_passes_without_the_planted_files(self):
        for folder, _, files in os.walk(self.root):
            for name in files:
                if name.startswith('Planted'):
                    os.remove(os.path.join(folder, name))
        os.rmdir(os.path.join(self.root, 'Game', 'Stray'))
        os.rmdir(os.path.join(self.root, 'Game', 'Nest', 'Attic'))
        status, lines = run(self.root)
        self.assertEqual((status, lines), (0, []))

    def test_a_tree_without_an_order_fails(self):
        os.remove(os.path.join(self.root, 'Game', 'LAYERS.md'))
        status, lines = run(self.root)
        self.assertEqual(status, 1)
        self.assertTrue(lines[0].startswith('Game/LAYERS.md:1:'))


if __name__ == '__main__':
    unittest.main()
