#!/usr/bin/perl
# Monthly stock report: reads "name,count,price" lines and prints a formatted table.
use strict;
use warnings;

my %opt = (default => 'stock.csv', state => 'open', format => 'table');
my $file = $ARGV[0] // $opt{default};
open(my $fh, '<', $file) or die "Can't open $file: $!";

my ($name, $count, $price, $total);
format STDOUT_TOP =
Name            Count     Price
--------------- ----- ---------
.
format STDOUT =
@<<<<<<<<<<<<<< @>>>> @####.##
$name,          $count, $price
.

while (my $line = <$fh>) {
    chomp $line;
    next if $line =~ m%^\s*(?:#|$)%;      # blank lines and comments
    ($name, $count, $price) = split /,/, $line;
    $total += $count > 0 ? $count * $price : 0;
    write;
}
close $fh;

my @all = <log/*.txt>;
my @logs = grep { -M $_ < 30 } @all;
print STDERR "first header seen\n" if grep { ?^Name? } @logs;
print "Total: ", $total / 100 > 1 ? 'large' : 'small', "\n";
printf "Continue? ";
my $answer = <STDIN>;
exit($answer =~ /^y/i ? 0 : 1);
