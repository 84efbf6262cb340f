#!/usr/bin/perl
# Writes a Chinese manual page so that groff can break its lines, which it does only at blanks:
# a zero-width break point (\:) after every CJK character or punctuation mark that a line may
# end with, and text lines joined without a blank (\c) where a sentence runs on; text is set
# flush left, as it cannot be spread to both margins. Macro lines, and the NAME line that
# whatis reads, stay as they are.
#   breakable.pl < page.1 > page-for-groff.1
use strict;
use warnings;
binmode STDIN, ':encoding(UTF-8)';
binmode STDOUT, ':encoding(UTF-8)';

my $cjk = qr/[\x{2E80}-\x{9FFF}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}\x{201C}\x{201D}\x{2026}]/;
# Marks a line does not start with.
my $closing = qr/[\x{3001}\x{3002}\x{FF0C}\x{FF1A}\x{FF1B}\x{FF09}\x{201D}\x{FF1F}\x{FF01}\x{2026}\x{300B}]/;
my @lines = <STDIN>;
my $flush = 0;
for my $i (0 .. $#lines) {
    my $line = $lines[$i];
    if ($line !~ /^\./ && $line !~ / \\- /) {
        $line =~ s/($cjk)(?!$closing)(?=.)/$1\\:/g;
        my $next = $i < $#lines ? $lines[$i + 1] : '';
        $line =~ s/($cjk)\n$/$1\\c\n/ if $next =~ /^$cjk/;
    }
    print $line;
    if (!$flush && $line =~ /^\.TH /) {
        print ".ad l\n";
        $flush = 1;
    }
}
