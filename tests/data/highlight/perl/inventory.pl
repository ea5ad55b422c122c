#!/usr/bin/perl
# inventory.pl: reports the stock that runs low, the way today's Perl is written
use strict;
use warnings;
use constant LIMIT => 1_000;

our $VERSION = '1.02';
my %stock = (apples => 12, 'pears' => 0x1F, plums => 1.5e3);
my @fields = qw(name count
                price);
my $pattern = qr{^\s*#\s*(\w+)}x;   # a "#" inside a pattern is no comment

sub low_items {
    my ($limit) = @_;
    return grep { $stock{$_} < $limit } sort keys %stock;
}

for my $item (low_items(LIMIT)) {
    (my $label = $item) =~ s{^(\w)}{\U$1}g;
    $label =~ tr/a-z/A-Z/ if $item =~ /^p/i;
    my $ratio = $stock{$item} / 2;
    printf "%-10s %5d\n", $label, $stock{$item};
}

print <<"END";
Report of $0, version $VERSION
It's "done".
END

print <<~'EOT';
    Indented, with $no interpolation
    EOT

=head1 NAME

inventory.pl - stock report

=cut

__END__
Data after the end: ignored by perl.
