<?php
declare(strict_types=1);

namespace Shop\Billing;

/**
 * An invoice line: what a customer bought and what it costs.
 */
#[\Attribute]
final class Invoice
{
    private const TAX = 0.19;
    public function __construct(private readonly array $lines = []) {}

    public function total(): float
    {
        $sum = 0;
        foreach ($this->lines as ['price' => $price, 'count' => $count]) {
            $sum += $price * $count; // before tax
        }
        return round($sum * (1 + self::TAX), 2);
    }

    public function render(string $customer): string
    {
        $note = 'It\'s paid, isn\'t it?';
        $limit = 1_000 + 0x1F + 1.5e-3;
        return <<<HTML
            <p>Dear {$customer}, you owe {$this->total()} EUR.</p>
            HTML . match (true) {
            $limit > 10 => "\"large\" order\n",
            default => '',
        } . <<<'RAW'
        No $interpolation here
        RAW;
    }
}
# a shell-style comment
/* a block comment
   over two lines */
